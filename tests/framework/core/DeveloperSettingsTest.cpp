#include "framework/core/DeveloperSettings.h"

#include "engine/scene/Resources.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using Brackwell::Settings::ControlType;
using Brackwell::Settings::DeveloperSettings;

TEST(DeveloperSettings, ANewAssetHasTheDefaults) {
    DeveloperSettings fresh;
    EXPECT_EQ(fresh.TargetFrameRate(), 60);
    EXPECT_TRUE(fresh.EnableHandUI());
    EXPECT_EQ(fresh.ToggleKey(), "W");
    EXPECT_EQ(fresh.GrabberSpeed(), 12.0f);
    EXPECT_EQ(fresh.InitialProductCount(), 100);
    EXPECT_EQ(fresh.InAppReviewLevel(), 3);
    EXPECT_FALSE(fresh.EnableABTestUI());
    EXPECT_EQ(fresh.ControlType(), ControlType::FourDirection_0);
}

TEST(DeveloperSettings, TheGamesAssetLoadsFromItsPathOnceAndShared) {
    testing_support::LogCapture log;
    engine::Ref<DeveloperSettings> settings = engine::Resources::Load<DeveloperSettings>(DeveloperSettings::kResourcePath);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings.get(), engine::Resources::Load<DeveloperSettings>("Settings/Settings_Developer").get());
    EXPECT_EQ(settings->TargetFrameRate(), 60);
    EXPECT_EQ(settings->GrabberSpeed(), 12.0f);
    EXPECT_EQ(settings->InitialProductCount(), 100);
    EXPECT_EQ(settings->ControlType(), ControlType::FourDirection_0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}
