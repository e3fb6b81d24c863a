/*
 * Checks how the end of a level turns the saved progression record into the next one, and which
 * scene that record selects. The table test saves a starting record, then starts and ends levels
 * through LevelEvents and compares the manager's scene and the stored record at each step. The
 * single tests cover the warnings for an empty list or an index outside it, how often the record
 * is read, and the numbers reported to the publisher.
 */
#include "framework/data/DataManager.h"
#include "tests/framework/level/LevelFixture.h"

using Brackwell::Manager::Data::DataManager;
using Brackwell::Manager::Data::Types::ProgressionData;
using level_tests::LevelTest;

namespace {

struct Step {
    bool won;
    std::string scene;     // the scene of the level being played
    // The fields are level, scene index, wins and failures, in the order of the log lines. {3, 1,
    // 0, 2} is level 3 at index 1 after two failures in a row.
    ProgressionData saved;  // the record its end saves
};

struct ProgressionCase {
    const char* name;
    std::vector<std::string> levels;
    ProgressionData start;  // the record before the first level
    // Played in one go: the record saved by one step is the input of the next, so an early
    // mismatch can cause later ones.
    std::vector<Step> steps;
};

class ProgressionTest : public LevelTest, public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(ProgressionTest, EachLevelEndSavesTheNextRecord) {
    const ProgressionCase& c = GetParam();
    // Saved before the manager exists, so its first Started reads this record.
    DataManager::Instance()->SaveProgress(c.start);
    auto& manager = MakeManager(c.levels);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        Brackwell::Events::LevelEvents::Started();
        // Checked between the start and the end, since Started is what makes the manager read the
        // record and choose the scene.
        EXPECT_EQ(manager.levelInfo().SceneName, step.scene) << "level " << i;
        EXPECT_EQ(manager.levelInfo().LevelNumber, static_cast<float>(manager.LevelCount()));
        if (step.won) Brackwell::Events::LevelEvents::Completed();
        else Brackwell::Events::LevelEvents::Failed();
        EXPECT_EQ(DataManager::Instance()->Progress(), step.saved) << "level " << i;
    }
}

const std::vector<std::string> kTwo{"A", "B"};
const ProgressionData kFresh{1, 0, 0, 0};

// A win raises the level and the win count and clears the failures; a failure keeps level and
// index, clears the wins and adds one failure. The tutorial's win leaves the index at 0, so "A"
// comes next. With two levels, winning "A" moves the index from 0 to 1, and winning "B" wraps it
// back to 0. A saved index of 7 folds to 1, as 7 modulo 2, and -1 also folds to 1, so both play
// "B". With an empty list the index stays 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgressionTest,
    ::testing::Values(
        ProgressionCase{"TwoLevelsRepeatFromTheStart", kTwo, kFresh,
                        {{true, "Tutorial", {2, 0, 1, 0}},
                         {true, "A", {3, 1, 2, 0}},
                         {true, "B", {4, 0, 3, 0}},
                         {true, "A", {5, 1, 4, 0}}}},
        ProgressionCase{"AFailureKeepsLevelAndScene", kTwo, kFresh,
                        {{true, "Tutorial", {2, 0, 1, 0}},
                         {true, "A", {3, 1, 2, 0}},
                         {false, "B", {3, 1, 0, 1}},
                         {false, "B", {3, 1, 0, 2}},
                         {true, "B", {4, 0, 1, 0}}}},
        ProgressionCase{"AFailedTutorialIsTheTutorialAgain", kTwo, kFresh,
                        {{false, "Tutorial", {1, 0, 0, 1}}, {true, "Tutorial", {2, 0, 1, 0}}}},
        ProgressionCase{"OneLevelKeepsIndexZero", {"A"}, kFresh,
                        {{true, "Tutorial", {2, 0, 1, 0}},
                         {true, "A", {3, 0, 2, 0}},
                         {true, "A", {4, 0, 3, 0}},
                         {false, "A", {4, 0, 0, 1}}}},
        ProgressionCase{"NoLevelsIsTheTutorialThenMissingAndNeverDividesByZero", {}, kFresh,
                        {{true, "Tutorial", {2, 0, 1, 0}},
                         {true, "Missing", {3, 0, 2, 0}},
                         {false, "Missing", {3, 0, 0, 1}}}},
        ProgressionCase{"ASavedIndexPastAShortenedListFoldsIntoIt", kTwo, {5, 7, 2, 0},
                        {{true, "B", {6, 0, 3, 0}}, {true, "A", {7, 1, 4, 0}}}},
        ProgressionCase{"ANegativeSavedIndexFoldsIntoTheList", kTwo, {3, -1, 0, 0},
                        {{true, "B", {4, 0, 1, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, AnEmptyListPlaysTheTutorialFirstThenWarnsForEveryLevel) {
    auto& manager = MakeManager({});
    // Reads the record without starting a level, so GetScene can be asked before anything is
    // played.
    manager.LoadProgressData();
    EXPECT_EQ(manager.GetScene(), "Tutorial");
    // The tutorial does not come from the list, so an empty list goes unmentioned until the next
    // level.
    EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "Please add your levels"));
    Play(true);
    manager.LoadProgressData();
    EXPECT_EQ(manager.GetScene(), "Missing");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Please add your levels or scenes to Level Settings asset."));
    EXPECT_FALSE(log().Contains("Scene:Missing"));  // "Missing" is returned, not announced
}

TEST_F(LevelTest, AnIndexOutsideTheListIsNamedInAWarning) {
    DataManager::Instance()->SaveProgress({5, 7, 0, 0});
    auto& manager = MakeManager({"A", "B"});
    manager.LoadProgressData();
    // Level 5 is past the tutorial, so the list is used, and index 7 folds to 1 in a list of two.
    EXPECT_EQ(manager.GetScene(), "B");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "The saved scene index 7 is outside the 2 levels"));
}

TEST_F(LevelTest, TheRecordIsReadOncePerLevel) {
    auto& manager = MakeManager({"A", "B"});
    Brackwell::Events::LevelEvents::Started();
    Brackwell::Events::LevelEvents::Started();  // refused by the lifecycle
    manager.LoadProgressData();                  // already read for this level
    // Two starts and one direct call leave a single line, so the record was read once.
    EXPECT_EQ(LinesWith("Progression Data Loaded! Level: 1, Scene: 0, Win: 0, Fail: 0"), 1);
    Brackwell::Events::LevelEvents::Completed();
    // Within Completed the old level is reported and the new record saved.
    EXPECT_TRUE(log().Contains("Progression Data Saved! Level: 2, Scene: 0, Win: 1, Fail: 0"));
    // The manager keeps the number of the level just played, although level 2 is already saved.
    // The next Started reads the new record.
    EXPECT_EQ(manager.LevelCount(), 1);
    Brackwell::Events::LevelEvents::Started();
    EXPECT_EQ(manager.LevelCount(), 2);
    EXPECT_EQ(LinesWith("Progression Data Loaded!"), 2);
}

TEST_F(LevelTest, EachLevelIsReportedToThePublisherWithTheOldNumber) {
    // The returned reference is not needed: the manager lives in the world and reacts to the level
    // events by itself.
    MakeManager({"A", "B"});
    Play(true);
    Play(false);
    EXPECT_TRUE(log().Contains("[TandrelEventHandler] Started, Level:1, Level 1"));
    // At this point the saved record moves on to level 2, yet the completion must carry the number
    // of the level that was played.
    EXPECT_TRUE(log().Contains("[TandrelEventHandler] Completed, Level:1, Level 1"));
    EXPECT_TRUE(log().Contains("[TandrelEventHandler] Failed, Level:2, Level 2"));
}

}  // namespace
