/*
 * Checks cargo in water from three sides: the force a floater works out from its depth and place,
 * the change of state and drag as a body enters and leaves the bowl's trigger volume, and the
 * ripple where the grabber's head strikes the surface. The first test tells the floater by hand
 * that it is under water. The second leaves that to the trigger, so the world has to be stepped
 * after each move before the state is read.
 */
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "levels/game/Cargo.h"
#include "levels/world/CargoBuoyancy.h"
#include "levels/world/RippleParticleEffects.h"
#include "levels/world/RippleShaderEffects.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class Water : public ::testing::Test {
protected:
    // Built while switched off, so the place, body and cargo are set before the object comes
    // alive. With gravity off, the body's own weight does not mix into what is measured.
    CargoBuoyancy& MakeFloater(engine::Vector3 at, bool kinematic = false) {
        auto& go = tw.Create("Duck");
        go.SetActive(false);
        go.transform().SetPosition(at);
        go.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetKinematic(kinematic);
        go.AddComponent<Cargo>();
        auto& b = go.AddComponent<CargoBuoyancy>();
        go.SetActive(true);
        return b;
    }
    // A bowl of water whose surface lies at y = 0, 20 wide.
    Effects::RippleParticleEffects& MakeBowl() {
        auto& go = tw.Create("Water");
        go.SetActive(false);
        go.transform().SetPosition({0, 0, 0});
        auto& volume = go.AddComponent<engine::BoxCollider>();
        volume.SetTrigger(true);
        // Four high around a centre at -2, so the volume reaches from y = -4 up to the surface at
        // 0, and from x = -10 to 10.
        volume.SetSize({20, 4, 4});
        volume.SetCenter({0, -2, 0});
        go.AddComponent<engine::Rigidbody>().SetKinematic(true);
        // The tests fetch a RippleShaderEffects from this object though none is added here; they
        // count on it coming with this component.
        auto& ripples = go.AddComponent<Effects::RippleParticleEffects>();
        go.SetActive(true);
        return ripples;
    }
    testing_support::TestWorld tw;
};

TEST_F(Water, FloatingForceGrowsWithDepthAndPushesTowardsTheMiddle) {
    struct Case {
        engine::Vector3 at;
        engine::Vector3 force;
    };
    // The lift is 1200 per unit of depth: 0.5 down gives 600. From (4, -3) the middle is 5 away in
    // direction (-0.8, 0.6), so the sideways push is 0.8 * 1200 / 20 = 48 to the left, while the
    // lift is 3 * 1200 = 3600.
    const float p = 1200.0f;
    for (Case c : {Case{{0, 0, 0}, {0, 0, 0}},             // at the water level: nothing
                   Case{{0, -0.5f, 0}, {0, 600.0f, 0}},   // straight below the middle: up only
                   Case{{3, 0.5f, 0}, {0, 0, 0}},         // above the water
                   Case{{4, -3.0f, 0}, {-0.8f * p / 20.0f, 3.0f * p, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        auto& floater = MakeFloater(c.at);
        // Even 3600 speeds this mass up by only 0.036 per second squared. A drift of 0.001 in
        // depth would already shift the lift by 1.2, past the tolerance.
        floater.GetComponent<engine::Rigidbody>()->SetMass(1e5f);  // heavy: it barely moves while measured
        floater.SetUnderwater(true, {0, 0, 0});
        tw.Step(3);
        EXPECT_NEAR(floater.floatDirection.x, c.force.x, 1.0f);
        EXPECT_NEAR(floater.floatDirection.y, c.force.y, 1.0f);
        EXPECT_NEAR(floater.floatDirection.z, c.force.z, 1e-3f);
        engine::Destroy(&floater.gameObject());
        tw.Step();
    }
}

TEST_F(Water, EnteringAndLeavingSwitchesTheDragAndAHeldCargoMakesNoRipple) {
    auto& bowl = MakeBowl();
    auto* shader = bowl.GetComponent<Effects::RippleShaderEffects>();
    tw.Step();
    auto& held = MakeFloater({2, -1, 0}, true);
    tw.StepSeconds(0.1f);
    EXPECT_TRUE(held.IsUnderwater());
    EXPECT_EQ(held.GetComponent<engine::Rigidbody>()->drag(), 3.0f);
    EXPECT_EQ(shader->amplitude(), 0.0f);  // carried in quietly

    auto& duck = MakeFloater({-2, -1, 0});
    duck.floatingPower = 1.0f;  // stays put while looked at
    tw.StepSeconds(0.1f);
    EXPECT_TRUE(duck.IsUnderwater());
    EXPECT_GT(shader->amplitude(), 0.0f);
    // Five above the surface is well clear of the volume; the steps that follow let the trigger
    // notice the exit.
    duck.GetComponent<engine::Rigidbody>()->SetPosition({-2, 5, 0});
    tw.StepSeconds(0.1f);
    EXPECT_FALSE(duck.IsUnderwater());
    auto* body = duck.GetComponent<engine::Rigidbody>();
    EXPECT_EQ(body->drag(), 0.0f);
    EXPECT_EQ(body->angularDrag(), 0.05f);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
}

TEST_F(Water, TheGrabbersTouchRipplesWhereItBeganWhenItEndsWithoutAStay) {
    auto& bowl = MakeBowl();
    auto& solid = tw.Create("WaterSurface", &bowl.transform());
    solid.AddComponent<engine::BoxCollider>().SetSize({20, 0.2f, 4});
    tw.Step();
    auto& head = tw.Create("Head");
    head.tag = "Grabber";
    // The lowest point of the head starts at 0.35 - 0.3 = 0.05, below the slab's top at 0.1, so
    // the touch begins at once. Placing it at x = 3 keeps the contact point apart from the zero
    // that means no touch yet.
    head.transform().SetPosition({3, 0.35f, 0});
    head.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    auto& body = head.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({0, -1, 0});
    tw.StepUntil([&] { return bowl.lastCollisionPoint() != engine::Vector3(0.0f); }, 60);
    EXPECT_NEAR(bowl.lastCollisionPoint().x, 3.0f, 0.3f);
    EXPECT_TRUE(bowl.GetComponent<Effects::RippleShaderEffects>()->isLargeRipplePlaying());
}

}  // namespace
