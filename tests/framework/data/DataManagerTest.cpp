/*
 * Checks the service that keeps the player's progress in memory and stores it under the key
 * Progress. The record is loaded once, when the service first wakes; after that, Progress()
 * answers from memory and SaveProgress() updates both memory and store. A new run is imitated by
 * replacing the world and reopening the store, which leaves only what was saved.
 */
#include "framework/data/DataManager.h"

#include "engine/core/World.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "tests/framework/data/SaveFolderFixture.h"

using Brackwell::Manager::Data::DataManager;
using Brackwell::Manager::Data::Types::ProgressionData;
using engine::LogLevel;

namespace {

class DataManagerTest : public data_tests::SaveFolderTest {
protected:
    // A new run: a new world and the store opened afresh.
    void NewRun() {
        // The order matters: the old services go before the store is reopened, and the log is
        // emptied before the new world exists, so that later lines belong to the new run alone.
        _world.reset();
        Restart();
        log.Clear();
        _world = std::make_unique<engine::World>();
    }
    int LoadedLines() const {
        int n = 0;
        for (const std::string& line : log.Texts())
            if (line == "Loaded file with key 'Progress'") ++n;
        return n;
    }

    std::unique_ptr<engine::World> _world = std::make_unique<engine::World>();
};

}  // namespace

TEST_F(DataManagerTest, FirstRunStartsAtLevelOneAndStillLogsTheLoad) {
    EXPECT_EQ(DataManager::Instance()->Progress(), ProgressionData(1, 0, 0, 0));
    EXPECT_EQ(LoadedLines(), 1);
}

TEST_F(DataManagerTest, SavedProgressIsThereInTheNextRun) {
    DataManager::Instance()->SaveProgress(ProgressionData(4, 2, 3, 0));
    EXPECT_EQ(DataManager::Instance()->Progress(), ProgressionData(4, 2, 3, 0));
    EXPECT_TRUE(log.Contains("Saved file with key 'Progress'"));
    NewRun();
    EXPECT_EQ(DataManager::Instance()->Progress(), ProgressionData(4, 2, 3, 0));
}

TEST_F(DataManagerTest, ClearDataKeepsTheRecordInMemoryUntilTheNextRun) {
    DataManager* manager = DataManager::Instance();
    manager->SaveProgress(ProgressionData(6, 1, 0, 2));
    manager->ClearData();
    EXPECT_TRUE(log.Contains("Deleted file with key 'Progress'"));
    // Clearing deletes the stored record only. The running service still answers with (6, 1, 0,
    // 2), and the default of level 1 returns when a new run finds nothing to load.
    EXPECT_EQ(manager->Progress(), ProgressionData(6, 1, 0, 2));
    NewRun();
    EXPECT_EQ(DataManager::Instance()->Progress(), ProgressionData(1, 0, 0, 0));
}

TEST_F(DataManagerTest, ASecondCopyDoesNotLoadAgainOrReplaceTheFirst) {
    DataManager* first = DataManager::Instance();
    first->SaveProgress(ProgressionData(3, 0, 1, 0));
    // What a scene that also holds the service would do.
    auto& copy = engine::GameObject::Create("DataManager").AddComponent<DataManager>();
    EXPECT_NE(&copy, first);
    EXPECT_EQ(DataManager::Instance(), first);
    // Still one load line: the copy did not read the store when it woke. It is removed in the step
    // below.
    EXPECT_EQ(LoadedLines(), 1);
    _world->Step(0.02f);
    EXPECT_EQ(engine::FindObjectsOfType<DataManager>().size(), 1u);
}
