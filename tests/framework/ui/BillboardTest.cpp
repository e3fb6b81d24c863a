/*
 * Steps a world with a label and a tagged camera and checks that the label's aim point closes in
 * on a spot ahead of it along the camera's view, until both face the same way. With no camera the
 * label must log a warning and keep its rotation.
 */
#include "framework/ui/Billboard.h"

#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Brackwell::Utilities::UI::Billboard;

namespace {

TEST(Billboard, TurnsSmoothlyToFaceTheWayTheCameraFaces) {
    testing_support::TestWorld world;  // one physics step a frame
    auto& camObject = world.Create("Main Camera");
    // Set before the first step, in which the label is expected to have found this camera.
    camObject.tag = "MainCamera";
    camObject.AddComponent<engine::Camera>();
    camObject.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // looking along +x
    auto& label = world.Create("Bubble");
    label.transform().SetPosition({0.0f, 0.0f, 5.0f});
    auto& board = label.AddComponent<Billboard>();
    world.Step();
    EXPECT_EQ(board.cameraTransform(), &camObject.transform());
    // 40 x 0.02 s: each step covers 80 % of what is left to the point one
    // unit ahead of the label along the camera's view.
    const engine::Vector3 ahead{1.0f, 0.0f, 5.0f};
    // Read between two steps, so the pair isolates one update: 20 % of the distance before it must
    // remain after it, whatever the starting point was.
    const engine::Vector3 before = board.target();
    world.Step();
    const engine::Vector3 after = board.target();
    EXPECT_NEAR(glm::length((ahead - after) - 0.2f * (ahead - before)), 0.0f, 1e-4f);
    // After 30 more steps the remainder is 0.2 to the power of 30, practically nothing. The label
    // then looks along +x like the camera, not back towards it.
    world.Step(30);
    const engine::Vector3 facing = label.transform().forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-3f);
}

TEST(Billboard, WithoutACameraItKeepsItsFacing) {
    testing_support::TestWorld world;
    auto& label = world.Create("Bubble");
    // A turn other than zero, so that a reset to no rotation would be noticed as well as a turn
    // towards something.
    label.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    auto& board = label.AddComponent<Billboard>();
    world.Step(5);
    EXPECT_EQ(board.cameraTransform(), nullptr);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "No main camera"));
    EXPECT_NEAR(label.transform().eulerAngles().y, 30.0f, 1e-3f);
}

}  // namespace
