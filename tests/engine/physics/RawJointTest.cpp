// The distance spring and the hinge of the Bullet-facing layer.
#include "RawSceneFixture.h"

#include "engine/physics/HingeLink.h"
#include "engine/physics/SpringLink.h"

using namespace engine;
using physics_test::RawScene;

// Checks the two joints of the lower layer by letting them settle and comparing the result with
// statics. A spring or hinge is created on one body and tied either to a second body or, when none
// is given, to a fixed point in the world. The tests then write its fields, step the scene and
// read positions, distances or angles. Angles are in degrees, while the angular velocity given to
// a body is in radians a second.
TEST_F(RawScene, SpringHeadFollowsMovingAnchorAndSettles) {
    PhysicsBody& anchor = Body({0, 5, 0}, true);
    Sphere({}, 0.2f, &anchor);
    PhysicsBody& head = Body({0, 3, 0});
    Sphere({}, 0.5f, &head);
    head.drag = 2.0f;  // a pendulum swing is not along the spring: only drag calms it
    SpringLink& spring = scene.CreateSpring(anchor);
    spring.SetConnectedBody(&head);
    spring.spring = 100.0f;
    spring.damper = 5.0f;
    spring.maxDistance = 1.0f;
    for (int i = 1; i <= 200; ++i) {
        anchor.SetPose({i * 0.01f, 5, 0}, Quaternion(1, 0, 0, 0));
        Step();
    }
    Step(400);
    // Rest: the stretch beyond the free length carries the weight, m g / k.
    EXPECT_NEAR(head.position().x, 2.0f, 0.02f);
    // With a mass of 1 the stretch is 0.098, so the head hangs about 1.098 below the anchor.
    EXPECT_NEAR(spring.currentDistance(), 1.0f + 9.81f / 100.0f, 0.01f);
    EXPECT_NEAR(head.position().y, 5.0f - 1.0f - 9.81f / 100.0f, 0.01f);
    EXPECT_LT(head.position().y, 5.0f);
}

TEST_F(RawScene, StiffHeavilyDampedSpringStaysStable) {
    PhysicsBody& head = Body({0, 0, 0}, false, 0.2f);
    Sphere({}, 0.3f, &head);
    SpringLink& spring = scene.CreateSpring(head);
    // No second body is connected, so this is a point in world space.
    spring.connectedAnchor = {0, 4, 0};
    spring.spring = 5000.0f;
    // If the damper used the speed from the start of the step, it alone would multiply that speed
    // by 1 - 100 * 0.02 / 0.2 = -9 each step and blow up. The test therefore demands a more stable
    // solution.
    spring.damper = 100.0f;
    Step(300);
    EXPECT_NEAR(head.position().y, 4.0f - 0.2f * 9.81f / 5000.0f, 0.01f);
    EXPECT_LT(glm::length(head.velocity()), 0.01f);
}

TEST_F(RawScene, SpringInsideItsRangePullsNothing) {
    scene.gravity = Vector3(0.0f);
    PhysicsBody& head = Body({0, 0, 0});
    Sphere({}, 0.3f, &head);
    SpringLink& spring = scene.CreateSpring(head);
    spring.connectedAnchor = {0, 2, 0};
    spring.minDistance = 1.0f;
    spring.maxDistance = 3.0f;
    spring.spring = 100.0f;
    // The distance is 2, between the limits of 1 and 3, so no force may arise and the position
    // must stay exactly as it was.
    Step(20);
    EXPECT_EQ(head.position(), Vector3(0.0f));
}

TEST_F(RawScene, SpringJoinedBodiesDoNotCollide) {
    scene.gravity = Vector3(0.0f);
    PhysicsBody& a = Body({0, 0, 0}, true);
    Sphere({}, 1.0f, &a);
    // The spheres have radius 1 and stand 0.5 apart, so they would be pushed away hard if the
    // joint did not switch their collision off.
    PhysicsBody& b = Body({0.5f, 0, 0});
    Sphere({}, 1.0f, &b);
    SpringLink& spring = scene.CreateSpring(a);
    spring.SetConnectedBody(&b);
    // The distance of 0.5 is within this range, so the spring itself does not move the body
    // either.
    spring.maxDistance = 5.0f;
    Step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(b.position().x, 0.5f, 1e-4f);
}

TEST_F(RawScene, HingeSpringReachesTarget) {
    scene.gravity = Vector3(0.0f);
    PhysicsBody& door = Body({0, 0, 0});
    Box({}, {1, 2, 0.1f}, &door);
    HingeLink& hinge = scene.CreateHinge(door);
    hinge.SetFrame({0, 0, 0}, {0, 1, 0}, {0, 0, 0});
    hinge.useSpring = true;
    hinge.spring = 50.0f;
    hinge.damper = 5.0f;
    hinge.targetPosition = 60.0f;
    Step(300);
    EXPECT_NEAR(hinge.angle(), 60.0f, 1.0f);
    // The body turned the way the angle says, about +y.
    EXPECT_NEAR(EulerFromQuaternion(door.rotation()).y, 60.0f, 1.5f);
    EXPECT_NEAR(glm::length(door.position()), 0.0f, 0.01f);
}

TEST_F(RawScene, HingeLimitsHold) {
    PhysicsBody& flap = Body({0, -1, 0});
    Box({}, {0.2f, 2, 0.2f}, &flap);
    HingeLink& hinge = scene.CreateHinge(flap);
    // The hinge point lies 1 above the flap's centre, at the world origin, so the flap hangs from
    // its upper end.
    hinge.SetFrame({0, 1, 0}, {0, 0, 1}, {0, 0, 0});
    hinge.SetLimits(true, -20.0f, 30.0f);
    flap.SetAngularVelocity({0, 0, 6});
    float most = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Step();
        most = std::max(most, hinge.angle());
    }
    // The limit of 30 may give way by up to 3 degrees. The lower bound shows that the flap really
    // swung up to it and was not stopped early.
    EXPECT_LT(most, 33.0f);
    EXPECT_GT(most, 25.0f);
}

TEST_F(RawScene, HingeConnectedAnchorMovesTheBody) {
    scene.gravity = Vector3(0.0f);
    PhysicsBody& wheel = Body({0, 0, 0});
    Sphere({}, 0.5f, &wheel);
    HingeLink& hinge = scene.CreateHinge(wheel);
    hinge.SetFrame({0, 0, 0}, {1, 0, 0}, {0, 0, 0});
    Step(10);
    // Put to sleep first, so the new anchor has to wake the body as well as pull it over.
    wheel.Sleep();
    hinge.SetConnectedAnchor({1, 0, 0});
    Step(200);
    EXPECT_NEAR(wheel.position().x, 1.0f, 0.05f);
}
