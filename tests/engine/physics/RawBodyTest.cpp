// Bodies, forces, drag and resting contact in the Bullet-facing layer.
#include "RawSceneFixture.h"

#include "engine/physics/BulletMath.h"

#include <cmath>

using namespace engine;
using physics_test::RawScene;

// Checks how single bodies move in the layer below the components, against numbers that can be
// worked out by hand for a step of 0.02 seconds. Tests build bodies and shapes straight in the
// scene, write a force, speed, pose or setting, and step. Forces wait for the next step, a written
// velocity wakes a sleeping body at once, and changes to shapes or the centre of mass are read
// back after scene.Flush. Many tests switch gravity off so that one effect can be measured alone.
TEST_F(RawScene, SingleBulletBuildIsFloat) { EXPECT_EQ(sizeof(btScalar), 4u); }

TEST_F(RawScene, BoxComesToRestOnFloor) {
    Floor();
    PhysicsBody& body = Body({0, 3, 0});
    Box({}, {1, 1, 1}, &body);
    Step(250);
    EXPECT_NEAR(body.position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-3f);
}

// One row of the force table: an amount in the unit of its mode, and the velocity a resting body
// of that mass must have after one step.
struct ForceCase {
    ForceMode mode;
    Vector3 amount;
    float mass;
    Vector3 expected;
};

class RawForce : public RawScene, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(RawForce, OneStepGivesExactVelocity) {
    const ForceCase& c = GetParam();
    scene.gravity = Vector3(0.0f);
    PhysicsBody& body = Body({0, 0, 0}, false, c.mass);
    Sphere({}, 0.5f, &body);
    body.angularDrag = 0.0f;
    body.AddForce(c.amount, c.mode);
    // Gathered, not applied, until the step.
    EXPECT_EQ(body.velocity(), Vector3(0.0f));
    Step();
    EXPECT_NEAR(body.velocity().x, c.expected.x, 1e-5f);
    EXPECT_NEAR(body.velocity().y, c.expected.y, 1e-5f);
    EXPECT_NEAR(body.velocity().z, c.expected.z, 1e-5f);
    // Nothing carries into the next step.
    Step();
    // If the force were kept, the second step would double the result, in the Force case from 0.1
    // to 0.2.
    EXPECT_NEAR(body.velocity().x, c.expected.x, 1e-5f);
}

// Impulse is divided by the mass, 4 / 2 = 2, and VelocityChange is taken as it is. Force counts
// for the length of the step and the mass, 10 * 0.02 / 2 = 0.1; Acceleration leaves the mass out,
// 10 * 0.02 = 0.2.
INSTANTIATE_TEST_SUITE_P(Modes, RawForce,
                         ::testing::Values(ForceCase{ForceMode::Impulse, {4, 0, 0}, 2.0f, {2, 0, 0}},
                                           ForceCase{ForceMode::VelocityChange, {3, 0, 1}, 5.0f, {3, 0, 1}},
                                           ForceCase{ForceMode::Force, {10, 0, 0}, 2.0f, {0.1f, 0, 0}},
                                           ForceCase{ForceMode::Acceleration, {10, 0, 0}, 2.0f, {0.2f, 0, 0}}));

TEST_F(RawScene, DragFollowsOurLaw) {
    scene.gravity = Vector3(0.0f);
    for (float drag : {0.0f, 1.0f, 50.0f}) {
        PhysicsBody& body = Body({0, 0, 0});
        PhysicsShape& ball = Sphere({}, 0.5f, &body);
        body.drag = drag;
        body.SetVelocity({10, 0, 0});
        Step(3);
        // Each step divides the speed by 1 + drag * 0.02, and three steps cube that. A drag of 1
        // leaves about 9.423, a drag of 50 leaves 10 / 8 = 1.25.
        float expected = 10.0f * std::pow(1.0f / (1.0f + drag * 0.02f), 3.0f);
        EXPECT_NEAR(body.velocity().x, expected, 1e-4f) << "drag " << drag;
        // Each round starts a ball at the origin, so the last one must be gone or the two would
        // collide and spoil the speed.
        scene.DestroyShape(ball);
        scene.DestroyBody(body);
    }
}

TEST_F(RawScene, DragOfFiftyHalvesSpeedEachStep) {
    scene.gravity = Vector3(0.0f);
    PhysicsBody& body = Body({0, 0, 0});
    Sphere({}, 0.5f, &body);
    // The factor is 1 / (1 + 50 * 0.02) = 0.5. A law of the form 1 - drag * 0.02 would give zero
    // here and stop the body in one step, so this value tells the two apart.
    body.drag = 50.0f;
    body.SetVelocity({0, 0, 8});
    Step();
    EXPECT_NEAR(body.velocity().z, 4.0f, 1e-5f);
    Step();
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-5f);
}

TEST_F(RawScene, KinematicBodyIgnoresVelocityWritesAndGravity) {
    PhysicsBody& body = Body({0, 2, 0}, true);
    Box({}, {1, 1, 1}, &body);
    body.SetVelocity({5, 0, 0});
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    Step(10);
    EXPECT_EQ(body.position(), Vector3(0, 2, 0));
}

TEST_F(RawScene, KinematicPlatformCarriesBox) {
    PhysicsBody& platform = Body({0, 0, 0}, true);
    Box({}, {6, 0.5f, 6}, &platform);
    PhysicsBody& box = Body({0, 0.76f, 0});
    Box({}, {1, 1, 1}, &box);
    // The platform's top is at 0.25, so the box rests at 0.75. It starts 0.01 higher and settles
    // before its starting x is read.
    Step(30);
    float start = box.position().x;
    for (int i = 1; i <= 100; ++i) {
        platform.SetPose({i * 0.01f, 0, 0}, Quaternion(1, 0, 0, 0));
        Step();
    }
    // One metre of platform travel at half a metre a second: friction keeps the box on it.
    EXPECT_NEAR(box.position().x - start, 1.0f, 0.1f);
    EXPECT_GT(box.position().y, 0.6f);
}

TEST_F(RawScene, DynamicPoseWriteTeleportsAndKeepsVelocity) {
    scene.gravity = Vector3(0.0f);
    PhysicsBody& body = Body({0, 0, 0});
    Sphere({}, 0.5f, &body);
    body.SetVelocity({1, 0, 0});
    body.SetPose({10, 0, 0}, Quaternion(1, 0, 0, 0));
    Step();
    // One step at speed 1 adds 0.02 to the new place. Were the jump taken for motion, the speed
    // would come out near 10 / 0.02 = 500.
    EXPECT_NEAR(body.position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(RawScene, FreezeRotationKeepsOrientation) {
    Floor();
    PhysicsBody& body = Body({0, 0.6f, 0});
    Box({}, {1, 1, 1}, &body);
    body.SetConstraints(kFreezeRotation);
    body.AddTorque({0, 0, 50}, ForceMode::Impulse);
    // Pushing half a unit above the centre would tip the box over, on top of the spin from the
    // torque before it.
    body.AddForceAtPosition({5, 0, 0}, body.position() + Vector3(0, 0.5f, 0), ForceMode::Impulse);
    Step(20);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so only the size of w counts.
    EXPECT_NEAR(std::fabs(body.rotation().w), 1.0f, 1e-4f);
}

TEST_F(RawScene, CentreOfMassFollowsCollidersUnlessGiven) {
    PhysicsBody& body = Body({0, 5, 0});
    PhysicsShape& s = Box({}, {1, 1, 1}, &body);
    ShapeDesc d = s.desc();
    d.center = {0, 1, 0};
    s.SetDesc(d);
    scene.Flush();
    EXPECT_NEAR(body.centerOfMass().y, 1.0f, 1e-5f);
    EXPECT_NEAR(body.position().y, 5.0f, 1e-5f);  // the object did not move
    body.SetCenterOfMass(Vector3(0, -1, 0));
    scene.Flush();
    // A centre given by hand replaces the one taken from the colliders: 5 - 1 = 4 in world space.
    EXPECT_NEAR(body.worldCenterOfMass().y, 4.0f, 1e-5f);
    EXPECT_NEAR(body.position().y, 5.0f, 1e-5f);
}

TEST_F(RawScene, SleepingBodyWakesOnWrite) {
    Floor();
    PhysicsBody& body = Body({0, 0.5f, 0});
    Box({}, {1, 1, 1}, &body);
    Step(5);
    body.Sleep();
    Step();
    EXPECT_TRUE(body.IsSleeping());
    body.SetVelocity({0, 3, 0});
    EXPECT_FALSE(body.IsSleeping());
    Step();
    // One step at a speed of 3 lifts the body by a little under 0.06.
    EXPECT_GT(body.position().y, 0.52f);
}

TEST_F(RawScene, ZeroScaleIsClamped) {
    PhysicsShape& s = Box({0, 0, 0}, {1, 1, 1});
    s.SetScale({0, 0, 0});
    scene.Flush();
    EXPECT_GT(s.scale().x, 0.0f);
    Vector3 mn, mx;
    s.GetWorldBounds(mn, mx);
    EXPECT_TRUE(std::isfinite(mn.x) && std::isfinite(mx.x));
    // The clamped scale is above zero but so small that the box is still narrower than 0.01.
    EXPECT_LT(mx.x - mn.x, 0.01f);
}

TEST_F(RawScene, MovingStaticColliderWakesBodiesOnIt) {
    PhysicsShape& ledge = Box({0, -0.5f, 0}, {4, 1, 4});
    PhysicsBody& body = Body({0, 0.5f, 0});
    Box({}, {1, 1, 1}, &body);
    Step(5);
    body.Sleep();
    Step();
    ASSERT_TRUE(body.IsSleeping());
    // A sleeping body is not simulated, so unless this move wakes it, it would go on hanging in
    // the air.
    ledge.SetPose({10, -0.5f, 0}, Quaternion(1, 0, 0, 0));  // the ledge slides away
    Step(30);
    EXPECT_LT(body.position().y, 0.0f);
}
