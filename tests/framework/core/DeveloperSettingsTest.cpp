/*
 * Checks the developer settings asset: its built-in defaults, the values read from the game's own
 * file, and what the loader does with bad or excessive values. The tests that need special content
 * write a JSON file into a temporary content root, point the resource loader at it and load by the
 * usual path. They put the previous root back at the end, because the root is shared by the whole
 * process. Warnings are counted through a log capture that is created before the load.
 */
#include "framework/core/DeveloperSettings.h"

#include "engine/scene/Resources.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using Brackwell::Settings::ControlType;
using Brackwell::Settings::DeveloperSettings;

TEST(DeveloperSettings, ANewAssetHasTheDefaults) {
    DeveloperSettings fresh;
    EXPECT_EQ(fresh.TargetFrameRate(), 60);
    EXPECT_TRUE(fresh.EnableHandUI());
    EXPECT_EQ(fresh.ToggleKey(), engine::KeyCode::W);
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
    // Comparing addresses shows that a second load of the path returns the same object and not an
    // equal copy. The literal also pins the value of kResourcePath, since a different path would
    // give a different asset.
    EXPECT_EQ(settings.get(), engine::Resources::Load<DeveloperSettings>("Settings/Settings_Developer").get());
    EXPECT_EQ(settings->TargetFrameRate(), 60);
    EXPECT_EQ(settings->GrabberSpeed(), 12.0f);
    EXPECT_EQ(settings->InitialProductCount(), 100);
    EXPECT_EQ(settings->ToggleKey(), engine::KeyCode::W);
    EXPECT_EQ(settings->ControlType(), ControlType::FourDirection_0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// The game's own file holds the defaults, so this one changes every field: a
// loader that skipped any of them would keep its default here.
TEST(DeveloperSettings, EveryFieldIsReadFromTheFile) {
    namespace fs = std::filesystem;
    // The content root outlives this test, so the old value is kept here and set again at the end;
    // otherwise later tests would look for their assets in a deleted folder.
    const std::string previousRoot = engine::Resources::ContentRoot();
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("cargoshop-devfields-" + std::to_string(::getpid()));
    fs::create_directories(root / "Settings");
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before the load below reads it.
    std::ofstream(root / "Settings" / "Settings_Developer.json")
        << R"({"type": "DeveloperSettings", "targetFrameRate": 30, "enableHandUI": false, "toggleKey": "Q",)"
        << R"( "grabberSpeed": 7.5, "initialProductCount": 250, "inAppReviewLevel": 5, "enableABTestUI": true,)"
        << R"( "controlType": "HorizontalOnly_1"})";
    engine::Resources::SetContentRoot(root.string());

    testing_support::LogCapture log;
    auto settings = engine::Resources::Load<DeveloperSettings>(DeveloperSettings::kResourcePath);
    ASSERT_TRUE(settings);
    // The game's own file gives 60 for the same path, so 30 also shows that the load went to the
    // new root and did not return an asset loaded earlier.
    EXPECT_EQ(settings->TargetFrameRate(), 30);
    EXPECT_FALSE(settings->EnableHandUI());
    EXPECT_EQ(settings->ToggleKey(), engine::KeyCode::Q);
    EXPECT_EQ(settings->GrabberSpeed(), 7.5f);
    EXPECT_EQ(settings->InitialProductCount(), 250);
    EXPECT_EQ(settings->InAppReviewLevel(), 5);
    EXPECT_TRUE(settings->EnableABTestUI());
    EXPECT_EQ(settings->ControlType(), ControlType::HorizontalOnly_1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    engine::Resources::SetContentRoot(previousRoot);
    fs::remove_all(root);
}

TEST(DeveloperSettings, BadDesignerValuesWarnAndKeepTheDefaults) {
    namespace fs = std::filesystem;
    const std::string previousRoot = engine::Resources::ContentRoot();
    fs::path root = fs::temp_directory_path() / ("cargoshop-devsettings-" + std::to_string(::getpid()));
    fs::create_directories(root / "Settings");
    // Two fields are bad in different ways, an unknown key name and text where a number belongs.
    // The frame rate of 30 is valid and comes after them, so reading it shows that a bad field
    // does not end the load.
    std::ofstream(root / "Settings" / "Settings_Developer.json")
        << R"({"type": "DeveloperSettings", "toggleKey": "NoSuchKey", "grabberSpeed": "fast", "targetFrameRate": 30})";
    engine::Resources::SetContentRoot(root.string());

    testing_support::LogCapture log;
    auto settings = engine::Resources::Load<DeveloperSettings>(DeveloperSettings::kResourcePath);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->TargetFrameRate(), 30);
    EXPECT_EQ(settings->ToggleKey(), engine::KeyCode::W);
    EXPECT_EQ(settings->GrabberSpeed(), 12.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NoSuchKey"));
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 2);

    engine::Resources::SetContentRoot(previousRoot);
    fs::remove_all(root);
}

TEST(DeveloperSettings, NegativeAndHugeValuesAreBroughtToTheirLimitsWithAWarning) {
    namespace fs = std::filesystem;
    const std::string previousRoot = engine::Resources::ContentRoot();
    fs::path root = fs::temp_directory_path() / ("cargoshop-devlimits-" + std::to_string(::getpid()));
    fs::create_directories(root / "Settings");
    // Each value has the right type but lies outside its field's limits: -12 becomes 0, -60
    // becomes -1 and 2000000000 becomes 1000000. The last one still fits a 32-bit int, so it is
    // the field's own limit that applies and not an integer overflow. Three changed values give
    // exactly three warnings.
    std::ofstream(root / "Settings" / "Settings_Developer.json")
        << R"({"type": "DeveloperSettings", "grabberSpeed": -12, "targetFrameRate": -60,)"
        << R"( "initialProductCount": 2000000000})";
    engine::Resources::SetContentRoot(root.string());

    testing_support::LogCapture log;
    auto settings = engine::Resources::Load<DeveloperSettings>(DeveloperSettings::kResourcePath);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GrabberSpeed(), 0.0f);
    EXPECT_EQ(settings->TargetFrameRate(), -1) << "-1 is the platform's own rate";
    EXPECT_EQ(settings->InitialProductCount(), 1000000);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "at /grabberSpeed: -12 is below 0, the limit; 0 is used"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "at /targetFrameRate"));

    engine::Resources::SetContentRoot(previousRoot);
    fs::remove_all(root);
}
