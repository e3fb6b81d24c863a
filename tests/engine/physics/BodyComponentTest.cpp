// Rigid bodies as components: rest, kinematic carry, forces, drag, teleports.
#include "PhysicsWorldFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/core/Transform.h"

#include <cmath>

using namespace engine;
using physics_test::PhysicsWorldTest;

TEST_F(PhysicsWorldTest, BoxComesToRestOnFloor) {
    Floor();
    GameObject& box = Make("Box", {0, 3, 0});
    Box(box);
    Rigidbody& rb = Body(box);
    // At 0.02 s a step this is 5 s, enough to fall 2.5 units and settle with the unit box's centre
    // half a unit above the floor.
    tw.Step(250);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
}

TEST_F(PhysicsWorldTest, KinematicPlatformMovedByItsTransformCarriesBox) {
    GameObject& platform = Make("Platform", {0, 0, 0});
    Box(platform, {6, 0.5f, 6});
    Body(platform, true);
    // The platform's top is at 0.25 and the box's underside at 0.26, so it drops only a hair. The
    // 30 steps let it settle before `start` is taken.
    GameObject& box = Make("Box", {0, 0.76f, 0});
    Box(box);
    Body(box);
    tw.Step(30);
    float start = box.transform().position().x;
    for (int i = 1; i <= 100; ++i) {
        // Each write moves the platform 0.01 per 0.02 s step, or 0.5 units a second. The box
        // follows by contact alone, so the move must act as motion and not as a jump; the
        // tolerance of 0.1 leaves room for slip.
        platform.transform().SetPosition({i * 0.01f, 0, 0});
        tw.Step();
    }
    EXPECT_NEAR(box.transform().position().x - start, 1.0f, 0.1f);
}

TEST_F(PhysicsWorldTest, KinematicChildFollowsMovingParent) {
    GameObject& arm = Make("Arm", {0, 5, 0});
    GameObject& held = Make("Held", {0, 4, 0}, &arm.transform());
    Box(held);
    Rigidbody& rb = Body(held, true);
    for (int i = 1; i <= 10; ++i) {
        // Only the parent is written. The child's body has to pick up its new world position,
        // keeping its offset of 1 below the arm.
        arm.transform().SetPosition({i * 0.1f, 5, 0});
        tw.Step();
    }
    EXPECT_NEAR(rb.position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb.position().y, 4.0f, 1e-4f);
}

// One force mode with the velocity expected after a single 0.02 s step from rest.
struct ModeCase {
    ForceMode mode;
    float mass;
    Vector3 amount, expected;
};
class ForceModes : public PhysicsWorldTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, GiveExactVelocities) {
    const ModeCase& c = GetParam();
    GameObject& go = Make("Ball", {0, 0, 0});
    go.AddComponent<SphereCollider>();
    Rigidbody& rb = Body(go);
    // Gravity would add to the y velocity and spoil the exact figures.
    rb.SetUseGravity(false);
    rb.SetMass(c.mass);
    rb.AddForce(c.amount, c.mode);
    tw.Step();
    EXPECT_NEAR(rb.velocity().x, c.expected.x, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, c.expected.y, 1e-5f);
    EXPECT_NEAR(rb.velocity().z, c.expected.z, 1e-5f);
}

// Impulse divides by mass: 8 / 4 = 2 and -2 / 4 = -0.5. VelocityChange ignores mass, so 3 stays 3.
// Force uses both mass and time: 50 / 2 * 0.02 = 0.5. Acceleration uses time only: 5 * 0.02 = 0.1.
INSTANTIATE_TEST_SUITE_P(All, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Impulse, 4.0f, {8, 0, -2}, {2, 0, -0.5f}},
                                           ModeCase{ForceMode::VelocityChange, 4.0f, {0, 3, 0}, {0, 3, 0}},
                                           ModeCase{ForceMode::Force, 2.0f, {0, 0, 50}, {0, 0, 0.5f}},
                                           ModeCase{ForceMode::Acceleration, 2.0f, {5, 0, 0}, {0.1f, 0, 0}}));

TEST_F(PhysicsWorldTest, DragHalvesSpeedAsTheLawSays) {
    GameObject& go = Make("Ball", {0, 0, 0});
    go.AddComponent<SphereCollider>();
    Rigidbody& rb = Body(go);
    rb.SetUseGravity(false);
    rb.SetDrag(50.0f);  // 1 / (1 + 50 * 0.02) = 1/2 each step
    rb.SetVelocity({6, 0, 0});
    tw.Step();
    EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-5f);
    // The factor applies to the speed left by the last step, so 6 becomes 3 and then 1.5.
    tw.Step();
    EXPECT_NEAR(rb.velocity().x, 1.5f, 1e-5f);
}

TEST_F(PhysicsWorldTest, WritingDynamicTransformTeleports) {
    GameObject& go = Make("Ball", {0, 0, 0});
    go.AddComponent<SphereCollider>();
    Rigidbody& rb = Body(go);
    rb.SetUseGravity(false);
    // Lets the body settle into the world at the origin first, so the write below has an older
    // body position to win against.
    tw.Step();
    go.transform().SetPosition({7, 0, 0});
    tw.Step();
    EXPECT_NEAR(rb.position().x, 7.0f, 1e-5f);
    EXPECT_NEAR(go.transform().position().x, 7.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, DeactivatedBodyLeavesAndReturns) {
    GameObject& go = Make("Ball", {0, 10, 0});
    go.AddComponent<SphereCollider>();
    Body(go);
    tw.Step(5);
    float y = go.transform().position().y;
    go.SetActive(false);
    tw.Step(20);
    // Compared exactly: while inactive, nothing may write the transform.
    EXPECT_EQ(go.transform().position().y, y);
    go.SetActive(true);
    tw.Step(5);
    EXPECT_LT(go.transform().position().y, y);
}

TEST_F(PhysicsWorldTest, ChildCollidersMakeOneCompoundBody) {
    Floor();
    GameObject& cart = Make("Cart", {0, 2, 0});
    // The body is added before any collider exists. The boxes created under it later must join it
    // instead of becoming bodies of their own.
    Rigidbody& rb = Body(cart);
    GameObject& left = Make("Left", {-1, 2, 0}, &cart.transform());
    Box(left);
    GameObject& right = Make("Right", {1, 2, 0}, &cart.transform());
    Box(right);
    tw.Step(200);
    EXPECT_EQ(rb.attachedColliders().size(), 2u);
    // Both boxes sit level with the cart's origin, so the cart rests at their half height.
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(left.transform().position().x, -1.0f, 0.02f);
    EXPECT_EQ(left.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);
}

TEST_F(PhysicsWorldTest, BodyAddedAtRunTimeTakesExistingColliders) {
    Floor();
    GameObject& part = Make("Part", {0, 2, 0});
    auto& mesh = part.AddComponent<MeshCollider>();
    // The eight corners of a unit cube, given as points without triangles.
    mesh.SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                      {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}});
    tw.Step(5);
    EXPECT_EQ(part.transform().position().y, 2.0f);  // static so far
    // The collider is already in the world as a static one and must now move over to the new body.
    Rigidbody& rb = Body(part);
    tw.Step(200);
    EXPECT_EQ(mesh.attachedRigidbody(), &rb);
    EXPECT_NEAR(part.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, CapsuleRadiusChangesAtRunTime) {
    GameObject& go = Make("Cable", {0, 0, 0});
    auto& cap = go.AddComponent<CapsuleCollider>();
    cap.SetRadius(0.5f);
    cap.SetHeight(2.0f);
    tw.Step();
    EXPECT_NEAR(cap.bounds().size().x, 1.0f, 0.01f);
    cap.SetRadius(2.0f);
    // No step runs between the radius change and these reads, so the bounds must follow at once.
    // The width becomes 2 * 2 = 4, and the set height of 2 gives way to the same 4.
    EXPECT_NEAR(cap.bounds().size().x, 4.0f, 0.01f);
    EXPECT_NEAR(cap.bounds().size().y, 4.0f, 0.01f);  // never shorter than its diameter
}

TEST_F(PhysicsWorldTest, ScaleFollowsTransformAndZeroIsClamped) {
    GameObject& go = Make("Crate", {0, 0, 0});
    auto& box = Box(go);
    // The unit box should measure 2 by 3. The zero must leave a thin but positive depth, since a
    // box without thickness is no usable solid.
    go.transform().SetLocalScale({2, 3, 0});
    tw.Step();
    Bounds b = box.bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 0.01f);
    EXPECT_NEAR(b.size().y, 3.0f, 0.01f);
    EXPECT_GT(b.size().z, 0.0f);
    EXPECT_LT(b.size().z, 0.01f);
}

TEST_F(PhysicsWorldTest, CompoundSurvivesChildrenChangingAndGoing) {
    Floor();
    GameObject& cart = Make("Cart", {0, 3, 0});
    Rigidbody& rb = Body(cart);
    Box(cart);
    GameObject& arm = Make("Arm", {1, 3, 0}, &cart.transform());
    Box(arm);
    GameObject& tip = Make("Tip", {2, 3, 0}, &cart.transform());
    tip.AddComponent<SphereCollider>();
    // At this point the body carries three colliders: the cart's own box, the arm's box and the
    // tip's sphere.
    tw.Step(10);
    arm.transform().SetLocalScale({1, 2, 1});   // rebuilds the child shape
    tw.Step(2);
    Destroy(&tip);
    tw.Step(2);
    // The destroyed tip has left the list, and rebuilding the arm's shape has neither dropped it
    // nor added it twice.
    EXPECT_EQ(rb.attachedColliders().size(), 2u);
    cart.GetComponent<BoxCollider>()->SetEnabled(false);
    tw.Step(2);
    EXPECT_EQ(rb.attachedColliders().size(), 2u);  // still carried, just out of the world
    tw.Step(200);
    // The arm alone holds the cart up now: its box is two high around y = 0 + 1.
    EXPECT_NEAR(arm.transform().position().y, 1.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, HeldCargoRidesKinematicUnderItsHolderAndDropsWhenReleased) {
    GameObject& field = Make("Field", {0, 5, 0});
    GameObject& cargo = Make("Cargo", {0, 4, 0});
    Box(cargo, Vector3(0.5f));
    Rigidbody& rb = Body(cargo);
    tw.Step(5);
    // Hold: no gravity, kinematic, still, carried as a child keeping its place.
    rb.SetUseGravity(false);
    rb.SetKinematic(true);
    rb.SetVelocity(Vector3(0.0f));
    // Taken after five steps of falling, so the height to keep is a little below 4.
    Vector3 held = cargo.transform().position();
    // Passing true keeps the world position, so the cargo does not jump when its parent changes.
    cargo.transform().SetParent(&field.transform(), true);
    for (int i = 1; i <= 50; ++i) {
        // The holder ends at 50 * 0.04 = 2 in x with its height unchanged, and the cargo must
        // match both.
        field.transform().SetPosition({i * 0.04f, 5, 0});
        tw.Step();
    }
    EXPECT_NEAR(cargo.transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(cargo.transform().position().y, held.y, 1e-4f);
    // Release: gravity on, dynamic, thrown down, back at the root.
    rb.SetUseGravity(true);
    rb.SetKinematic(false);
    // Being carried at 0.04 per step amounts to 2 units a second sideways. Writing the whole
    // velocity clears that: left in, it would shift x by 0.04 in the next step, far over the
    // tolerance below.
    rb.SetVelocity({0, -10, 0});
    cargo.transform().SetParent(nullptr, true);
    tw.Step();
    EXPECT_LT(rb.velocity().y, -10.0f);
    // One step at 10 a second covers 0.2, so a drop of more than 0.15 shows that the throw took
    // effect at once.
    EXPECT_LT(cargo.transform().position().y, held.y - 0.15f);
    EXPECT_NEAR(cargo.transform().position().x, 2.0f, 1e-3f);
}

namespace {

// An open-topped box two wide and one high, as triangles.
void OpenBin(std::vector<Vector3>& v, std::vector<int>& t) {
    // Corners 0 to 3 go round the floor and 4 to 7 round the rim in the same order, so corner i +
    // 4 lies straight above corner i.
    v = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}};
    // Two triangles a face and none for the top. The winding is mixed: the floor's normals point
    // down, out of the bin, while the right wall's point inwards, so contents must be held
    // whichever way a face looks.
    t = {0, 1, 2, 0, 2, 3,   // floor
         0, 1, 5, 0, 5, 4,   // back
         3, 2, 6, 3, 6, 7,   // front
         0, 3, 7, 0, 7, 4,   // left
         1, 2, 6, 1, 6, 5};  // right
}

}  // namespace

TEST_F(PhysicsWorldTest, ConcaveStaticMeshHoldsCargoInside) {
    GameObject& bin = Make("Bin", {0, 0, 0});
    auto& mesh = bin.AddComponent<MeshCollider>();
    std::vector<Vector3> v;
    std::vector<int> t;
    OpenBin(v, t);
    mesh.SetConvex(false);
    mesh.SetMesh(v, t);
    GameObject& ball = Make("Ball", {0, 2, 0});
    // With this radius the ball rests at 0.25 on the bin's floor; on a hull closed over at the rim
    // it would stop at 1.25.
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    Body(ball);
    tw.Step(150);
    // Inside the bin, on its floor: its hull would have held the ball on top.
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.05f);
    // A ray from inside the bin still meets its wall.
    RaycastHit hit;
    // The ray runs from the middle to the right wall at x = 1, hence the distance of 1.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, &mesh);
}

TEST_F(PhysicsWorldTest, ConcaveMeshOnABodyBecomesItsHull) {
    GameObject& crate = Make("Crate", {0, 3, 0});
    auto& mesh = crate.AddComponent<MeshCollider>();
    std::vector<Vector3> v;
    std::vector<int> t;
    OpenBin(v, t);
    // Becomes index 8, after the bin's corners 0 to 7. The body must still get a usable shape from
    // the remaining points.
    v.push_back({NAN, 0, 0});
    t.insert(t.end(), {0, 1, 8});  // a broken triangle is skipped
    // Concave is asked for here too, but this mesh sits on a dynamic body, which must still fall
    // and come to rest like any solid.
    mesh.SetConvex(false);
    mesh.SetMesh(v, t);
    Body(crate);
    Floor();
    tw.Step(150);
    EXPECT_NEAR(crate.transform().position().y, 0.0f, 0.05f);  // the bin's bottom rests on the floor
}
