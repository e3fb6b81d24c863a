/*
 * Checks that Confetti adds its overlay camera to the main camera's stack and hides it at start,
 * then shows it and plays the particles after a delay once PlayEffects is called. The fixture puts
 * the main camera in the world first, and Make builds the confetti object and steps one frame. A
 * test that needs the main camera in another state must therefore change it before calling Make.
 */
#include "framework/utilities/Confetti.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Brackwell::Effects::Confetti;

namespace {

constexpr float kDt = 0.125f;

class ConfettiTest : public ::testing::Test {
protected:
    ConfettiTest() : world(kDt) {}
    void SetUp() override {
        auto& camObject = world.Create("Main Camera");
        camObject.tag = "MainCamera";
        main = &camObject.AddComponent<engine::Camera>();
    }
    Confetti& Make() {
        auto& go = world.Create("Confetti");
        // Stays inactive until the camera and effects are assigned, so activation and the frame
        // after it find both in place.
        go.SetActive(false);
        cam = &world.Create("ConfettiCam", &go.transform());
        cam->AddComponent<engine::Camera>().renderType = engine::CameraRenderType::Overlay;
        auto& burst = world.Create("Burst", &go.transform());
        burst.SetActive(false);
        particles = &burst.AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;
        burst.SetActive(true);
        auto& c = go.AddComponent<Confetti>();
        c.confettiCam = cam;
        c.effects = {particles};
        go.SetActive(true);
        world.Step();
        return c;
    }

    testing_support::TestWorld world;
    engine::Camera* main = nullptr;
    engine::GameObject* cam = nullptr;
    engine::ParticleSystem* particles = nullptr;
};

TEST_F(ConfettiTest, StacksItsCameraOnTheMainOneAndHidesIt) {
    Make();
    ASSERT_EQ(main->cameraStack.size(), 1u);
    EXPECT_EQ(main->cameraStack[0].get(), cam->GetComponent<engine::Camera>());
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(ConfettiTest, AMainCameraWithAnOverlayAlreadyKeepsItsStackAndTheParticlesStillPlay) {
    auto& other = world.Create("UiCam").AddComponent<engine::Camera>();
    other.renderType = engine::CameraRenderType::Overlay;
    main->cameraStack.push_back(&other);
    Confetti& c = Make();
    ASSERT_EQ(main->cameraStack.size(), 1u);
    EXPECT_EQ(main->cameraStack[0].get(), &other);
    c.PlayEffects();
    // 9 frames of 0.125 s are 1.125 s, past the delay.
    world.Step(9);
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(ConfettiTest, PlaysAfterItsDelayInRealTimeEvenWhenPaused) {
    Confetti& c = Make();
    // With the scale at zero, game time stands still, so a delay counted in scaled time would
    // never end.
    engine::Time::SetTimeScale(0.0f);
    c.PlayEffects();
    EXPECT_TRUE(cam->activeSelf());
    // 7 frames make 0.875 s, still inside the delay; the next two reach 1.125 s.
    world.Step(7);
    EXPECT_FALSE(particles->isPlaying());
    world.Step(2);
    EXPECT_TRUE(particles->isPlaying());
    engine::Time::SetTimeScale(1.0f);
    world.Step(10);
    EXPECT_TRUE(cam->activeSelf()) << "the camera stays shown";
}

TEST_F(ConfettiTest, WithoutAMainCameraOrItsOwnCameraItWarnsAndStillPlays) {
    // The main camera must be off before Make, because the stacking is tried in the frame Make
    // steps.
    main->gameObject().SetActive(false);
    Confetti& c = Make();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "No main camera"));
    main->gameObject().SetActive(true);
    c.confettiCam.Reset();
    c.PlayEffects();
    world.Step(9);
    EXPECT_TRUE(particles->isPlaying());
}

}  // namespace
