/*
 * Checks what the LevelManager does from its first frame on: the delayed load of the first scene,
 * the choice made from a saved record, Retry and Next, and a manager without settings. Time passes
 * only when a test steps the world, so scene changes are awaited by stepping until the active
 * scene has the expected name. The last test loads settings assets and checks the warning about an
 * unknown scene name.
 */
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "framework/data/DataManager.h"
#include "tests/framework/level/LevelFixture.h"

using Brackwell::Manager::Data::DataManager;
using Brackwell::Manager::Level::LevelManager;
using Brackwell::Settings::LevelSettings;
using level_tests::LevelTest;

namespace {

TEST_F(LevelTest, TheFirstSceneLoadsAfterTheDelayAndTheManagerSurvivesIt) {
    auto& manager = MakeManager({"A", "B"}, true);
    world->Step();  // the manager's first frame: the delay starts here
    float startedAt = engine::Time::time();
    ASSERT_TRUE(world->StepUntil([&] { return ActiveScene() == "Tutorial"; }, 200));
    float waited = engine::Time::time() - startedAt;
    EXPECT_GE(waited, 1.5f);
    // The lower bound catches a load that comes too early. The four frames on top leave room for
    // time advancing in whole steps and for the scene change itself.
    EXPECT_LT(waited, 1.5f + 4 * world->dt());
    EXPECT_EQ(LevelManager::Instance(), &manager);
    EXPECT_TRUE(log().Contains("Scene:Tutorial"));
}

TEST_F(LevelTest, NothingLoadsWhenToldNotTo) {
    MakeManager({"A", "B"}, false);
    // Twice the 1.5 second delay, so a load that had been scheduled anyway would show by now.
    world->StepSeconds(3.0f);
    EXPECT_NE(ActiveScene(), "Tutorial");
    EXPECT_FALSE(log().Contains("Scene:"));
}

TEST_F(LevelTest, AReturningPlayerStartsAtTheSavedLevel) {
    // Level 3 with scene index 1, which is "B" in the list below. It must be saved before the
    // manager's first frame.
    DataManager::Instance()->SaveProgress({3, 1, 2, 0});
    MakeManager({"A", "B"}, true);
    ASSERT_TRUE(world->StepUntil([&] { return ActiveScene() == "B"; }, 200));
}

TEST_F(LevelTest, RetryAfterAFailureReplaysTheLevelAndAfterACompletionMovesOn) {
    // The record goes from level 1 through the tutorial and "A" to {3, 1, 0, 1} after the failure,
    // so Retry loads "B". The win then saves {4, 0, 1, 0}, and Next loads "A".
    auto& manager = MakeManager({"A", "B"});
    Play(true);
    Play(true);
    Play(false);  // level 3, scene B, failed
    manager.Retry();
    EXPECT_TRUE(manager.RetryStatus());
    ASSERT_TRUE(world->StepUntil([&] { return ActiveScene() == "B"; }, 20));
    Play(true);  // level 3 won
    manager.Next();
    EXPECT_FALSE(manager.RetryStatus());
    EXPECT_TRUE(log().Contains("Loading next level"));
    ASSERT_TRUE(world->StepUntil([&] { return ActiveScene() == "A"; }, 20));
    manager.Retry();  // the completion was saved already: level 4 again is A
    // A fixed number of frames, because "A" is active already and waiting for it would succeed at
    // once.
    world->Step(3);
    EXPECT_EQ(ActiveScene(), "A");
    EXPECT_EQ(manager.LevelCount(), 4);
}

TEST_F(LevelTest, AManagerMadeOnDemandWarnsAndDoesNothing) {
    // Asking for the instance creates a manager, but nobody has assigned settings to it.
    LevelManager* manager = LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    world->StepSeconds(2.0f);
    Play(true);
    manager->Next();
    EXPECT_GE(log().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "No LevelSettings assigned"));
    EXPECT_FALSE(log().Contains("Progression Data"));
    EXPECT_FALSE(log().Contains("[TandrelEventHandler]"));
    // The level was won, yet the default record remains: without settings the manager saves
    // nothing.
    EXPECT_EQ(DataManager::Instance()->Progress(), DataManager::kDefaultProgress);
}

TEST_F(LevelTest, TheSettingsAssetLoadsAndChecksItsSceneNames) {
    auto level = engine::Resources::Load<LevelSettings>(LevelSettings::kResourcePath);
    ASSERT_TRUE(level);
    EXPECT_FLOAT_EQ(level->DelayFromLoadingScene(), 1.5f);
    EXPECT_EQ(level->TutorialLevel(), "Tutorial");
    EXPECT_EQ(level->Levels(), (std::vector<std::string>{"A", "B"}));
    // Must come before the second asset is loaded, whose warning would be counted too.
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0);

    auto misnamed = engine::Resources::Load<LevelSettings>("Settings/Settings_Misnamed");
    ASSERT_TRUE(misnamed);
    EXPECT_EQ(misnamed->Levels().size(), 2u);  // kept: the refusal comes where it would load
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "levels[1] names the scene \"Nowhere\""));
}

}  // namespace
