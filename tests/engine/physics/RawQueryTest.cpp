// Raycasts and sphere overlaps of the Bullet-facing layer.
#include "RawSceneFixture.h"

using namespace engine;
using physics_test::RawScene;

// Checks raycasts and sphere overlaps on the scene itself. Shapes are queried right after they are
// made, with no step in between, so a query must already see them. Both kinds of query take a
// layer mask and a flag for triggers; a raycast also fills in the closest hit and returns whether
// there was one.
TEST_F(RawScene, RaycastFindsClosestHit) {
    PhysicsShape& near = Box({0, 0, 5}, {1, 1, 1}, nullptr, false, 3);
    Box({0, 0, 9}, {1, 1, 1});
    RaycastResult hit;
    // The direction has length 2, yet the distance comes back as 4.5: it is measured in world
    // units, not in multiples of the direction.
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, ~0u, false, hit));
    EXPECT_EQ(hit.shape, &near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    // The normal points back towards the start of the ray.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(scene.Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, ~0u, false, hit));
}

TEST_F(RawScene, RaycastHonoursLayerMask) {
    Box({0, 0, 5}, {1, 1, 1}, nullptr, false, 3);
    PhysicsShape& far = Box({0, 0, 9}, {1, 1, 1}, nullptr, false, 0);
    RaycastResult hit;
    // Every layer but 3 is let through, so the nearer box is skipped.
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~(1u << 3), false, hit));
    EXPECT_EQ(hit.shape, &far);
    // Neither box is on layer 5, so a mask of that bit alone finds nothing.
    EXPECT_FALSE(scene.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1u << 5, false, hit));
}

TEST_F(RawScene, RaycastPassesTriggersUnlessAsked) {
    PhysicsShape& zone = Box({0, 0, 3}, {1, 1, 1}, nullptr, true);
    PhysicsShape& wall = Box({0, 0, 6}, {1, 1, 1});
    RaycastResult hit;
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~0u, false, hit));
    EXPECT_EQ(hit.shape, &wall);
    // With triggers included, the zone's face at 2.5 comes before the wall's at 5.5.
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~0u, true, hit));
    EXPECT_EQ(hit.shape, &zone);
}

TEST_F(RawScene, RaycastFromInsideIgnoresThatCollider) {
    Box({0, 0, 0}, {2, 2, 2});
    PhysicsBody& body = Body({0, 0, 0}, true);
    Sphere({}, 0.5f, &body);
    PhysicsShape& wall = Box({0, 0, 5}, {1, 1, 1});
    RaycastResult hit;
    // The ray starts inside both the large box and the sphere on the body. Neither is reported, on
    // the way out either, so the wall is the first hit.
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~0u, false, hit));
    EXPECT_EQ(hit.shape, &wall);
}

TEST_F(RawScene, RaycastHitsBodyChildren) {
    PhysicsBody& body = Body({0, 0, 4});
    PhysicsShape& s = Box({}, {1, 1, 1}, &body);
    RaycastResult hit;
    ASSERT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~0u, false, hit));
    EXPECT_EQ(hit.shape, &s);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(RawScene, RaycastRefusesBadInput) {
    Box({0, 0, 5}, {1, 1, 1});
    RaycastResult hit;
    // A direction of zero length cannot be normalised, so the query answers with no hit.
    EXPECT_FALSE(scene.Raycast({0, 0, 0}, {0, 0, 0}, 100.0f, ~0u, false, hit));
    EXPECT_FALSE(scene.Raycast({0, 0, 0}, {0, 0, 1}, -1.0f, ~0u, false, hit));
    EXPECT_FALSE(scene.Raycast({NAN, 0, 0}, {0, 0, 1}, 10.0f, ~0u, false, hit));
    // Unlike NaN, infinity is a valid length and means a ray without end.
    EXPECT_TRUE(scene.Raycast({0, 0, 0}, {0, 0, 1}, INFINITY, ~0u, false, hit));
}

TEST_F(RawScene, OverlapSphereWithMaskAndTriggerRule) {
    PhysicsShape& a = Box({1, 0, 0}, {1, 1, 1}, nullptr, false, 6);
    PhysicsShape& b = Sphere({-1, 0, 0}, 0.5f, nullptr, false, 7);
    PhysicsShape& t = Box({0, 1, 0}, {1, 1, 1}, nullptr, true, 6);
    Box({5, 0, 0}, {1, 1, 1}, nullptr, false, 6);  // out of reach
    auto all = scene.OverlapSphere({0, 0, 0}, 1.0f, ~0u, false);
    // The vectors are compared in order, and both shapes are 0.5 away, so the result is expected
    // in the order the shapes were made.
    EXPECT_EQ(all, (std::vector<PhysicsShape*>{&a, &b}));
    auto six = scene.OverlapSphere({0, 0, 0}, 1.0f, 1u << 6, false);
    EXPECT_EQ(six, (std::vector<PhysicsShape*>{&a}));
    // The flag only lifts the trigger rule; the mask still holds, so b on layer 7 stays out.
    auto withTriggers = scene.OverlapSphere({0, 0, 0}, 1.0f, 1u << 6, true);
    EXPECT_EQ(withTriggers, (std::vector<PhysicsShape*>{&a, &t}));
}
