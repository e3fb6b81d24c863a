/*
 * Checks that a TargetFramerate component applies the developer settings' frame rate on waking,
 * and without settings warns and leaves the rate alone.
 */
#include "framework/settings/TargetFramerate.h"

#include "engine/core/Application.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Brackwell::Settings::DeveloperSettings;
using Brackwell::Utilities::Performance::TargetFramerate;

namespace {

TEST(TargetFramerateTest, AppliesTheDeveloperFrameRateWhenItWakes) {
    testing_support::TestWorld tw;
    DeveloperSettings settings;
    settings.targetFrameRate = 30;
    auto& go = tw.Create("Performance");
    // Kept inactive so that the settings can be assigned before the component wakes.
    go.SetActive(false);
    auto& component = go.AddComponent<TargetFramerate>();
    component.settings = &settings;
    // A different rate beforehand makes sure the 30 comes from the waking component.
    engine::Application::SetTargetFrameRate(60);
    go.SetActive(true);  // wakes now
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST(TargetFramerateTest, WithoutSettingsItWarnsAndLeavesTheRate) {
    testing_support::TestWorld tw;
    engine::Application::SetTargetFrameRate(60);
    // The object is already active, so the component wakes inside AddComponent, without settings
    // and without a world step.
    tw.Create("Performance").AddComponent<TargetFramerate>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "No DeveloperSettings assigned"));
}

}  // namespace
