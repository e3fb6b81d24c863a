// Kinematic bodies carried by tweens and then let go, as products leave a
// machine: the push they get is all the speed they have.
#include "PhysicsWorldFixture.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <cmath>

using namespace engine;
using physics_test::PhysicsWorldTest;
using physics_test::Recorder;

namespace {

constexpr float kGravity = 9.81f;

// Lets the product go as the machine does: dynamic, with gravity, an impulse
// along x and a spin.
void PushOut(Rigidbody& rb, float force, Vector3 torque) {
    rb.SetKinematic(false);
    rb.SetUseGravity(true);
    rb.AddForce({force, 0, 0}, ForceMode::Impulse);
    rb.AddTorque(torque, ForceMode::Force);
}

}  // namespace

struct LetGoCase {
    const char* what;
    Vector3 move;        // relative move of the last tween
    Vector3 turn;        // Euler degrees reached by the last tween
    float mass, impulse;
};
class LetGo : public PhysicsWorldTest, public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(LetGo, ImpulseAloneGivesTheSpeed) {
    const LetGoCase& c = GetParam();
    GameObject& product = Make("Product", {0, 3, 0});
    Box(product, Vector3(0.3f));
    Rigidbody& rb = Body(product, true);
    rb.SetUseGravity(false);
    rb.SetMass(c.mass);
    tw.Step();
    bool pushed = false;
    // Two moves through the machine, the last one fast (2 m in 0.5 s moves at 4 m/s).
    Tweens::NewSequence()
        .Append(TransformTweens::Move(product.transform(), {0.5f, 3, 0}, 0.3f))
        .Append(TransformTweens::Move(product.transform(), Vector3(0.5f, 3, 0) + c.move, 0.5f).SetEase(Ease::Linear))
        .Join(TransformTweens::Rotate(product.transform(), c.turn, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] {
            PushOut(rb, c.impulse, Vector3(0.0f));
            pushed = true;
        });
    ASSERT_TRUE(tw.StepUntil([&] { return pushed; }, 100));
    tw.Step();
    EXPECT_NEAR(rb.velocity().x, c.impulse / c.mass, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, -kGravity * tw.dt(), 1e-5f);
    EXPECT_NEAR(rb.velocity().z, 0.0f, 1e-5f);
    EXPECT_LT(glm::length(rb.angularVelocity()), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, LetGo,
    ::testing::Values(LetGoCase{"Moved", {2, 0, 0}, {0, 0, 0}, 2.0f, 3.0f},
                      LetGoCase{"MovedAgainstThePush", {-2, 0, 1}, {0, 0, 0}, 2.0f, 3.0f},
                      LetGoCase{"Turned", {0, 0, 0}, {0, 90, 0}, 0.5f, 1.0f},
                      LetGoCase{"MovedAndTurned", {2, -1, 0}, {30, 0, 45}, 1.0f, 5.0f}),
    [](const auto& info) { return std::string(info.param.what); });

// A product pushed out with the machine's default push of 5 falls into a crate
// placed where that push puts it, and stays there.
TEST_F(PhysicsWorldTest, PushedProductFallsIntoTheCrateWhereThePushPutsIt) {
    const float force = 5.0f, mass = 1.0f, half = 0.15f;
    const float beltY = 2.0f, floorTop = 0.1f, wallTop = 0.8f, inner = 0.7f;
    // Where the product's bottom passes the wall tops and where it reaches the floor.
    float speed = force / mass;
    float overWalls = speed * std::sqrt(2.0f * (beltY - half - wallTop) / kGravity);
    float onFloor = speed * std::sqrt(2.0f * (beltY - half - floorTop) / kGravity);
    float crateX = 0.5f * (overWalls + onFloor);
    ASSERT_LT(onFloor - overWalls, 2.0f * inner - 4.0f * half);

    GameObject& crate = Make("Crate", {crateX, 0, 0});
    Body(crate, true);
    auto& crateLog = crate.AddComponent<Recorder>();
    Box(Make("Floor", {crateX, floorTop * 0.5f, 0}, &crate.transform()),
        {2 * inner + 0.2f, floorTop, 2 * inner + 0.2f});
    for (int side = -1; side <= 1; side += 2) {
        Box(Make("WallX", {crateX + side * (inner + 0.05f), wallTop * 0.5f, 0}, &crate.transform()),
            {0.1f, wallTop, 2 * inner});
        Box(Make("WallZ", {crateX, wallTop * 0.5f, side * (inner + 0.05f)}, &crate.transform()),
            {2 * inner, wallTop, 0.1f});
    }
    Box(Make("Mouth", {crateX, wallTop * 0.5f, 0}, &crate.transform()), {2 * inner, wallTop, 2 * inner}, true);

    GameObject& product = Make("Product", {-2, beltY, 0});
    Box(product, Vector3(2 * half));
    Rigidbody& rb = Body(product, true);
    rb.SetUseGravity(false);
    rb.SetMass(mass);
    tw.Step();
    bool pushed = false;
    Tweens::NewSequence()
        .Append(TransformTweens::Move(product.transform(), {-1, beltY, 0}, 0.3f))
        .Append(TransformTweens::Move(product.transform(), {0, beltY, 0}, 1.0f))
        .OnComplete([&] {
            PushOut(rb, force, Vector3(0.3f, -0.5f, 0.2f) * 17.0f);
            pushed = true;
        });
    ASSERT_TRUE(tw.StepUntil([&] { return pushed; }, 200));
    tw.Step();
    EXPECT_NEAR(rb.velocity().x, speed, 1e-5f);
    EXPECT_NEAR(rb.velocity().z, 0.0f, 1e-5f);

    tw.StepSeconds(3.0f);
    // It bumps into the crate's walls and floor, but is caught once and kept.
    EXPECT_EQ(crateLog.Count("TriggerEnter Product"), 1);
    EXPECT_EQ(crateLog.Count("TriggerExit Product"), 0);
    Vector3 at = product.transform().position();
    EXPECT_LT(std::fabs(at.x - crateX), inner);
    EXPECT_LT(std::fabs(at.z), inner);
    EXPECT_LT(at.y, wallTop);
}
