/*
 * Checks the debugger that can simulate level events and that logs the level events it hears. A
 * simulated call logs a Triggered line, then raises the event; if the lifecycle guards let it
 * through, the debugger's own subscription logs one or more Callback lines. The two kinds of line
 * carry different level numbers in this fixture, 7 and 1, which shows where each one came from.
 * The lifecycle state carries over from one call to the next, so the order of the calls decides
 * what is heard.
 */
#include "framework/core/LevelEventsDebugger.h"

#include "engine/save/SaveStore.h"
#include "framework/data/DataManager.h"
#include "framework/events/LevelEvents.h"
#include "framework/level/LevelManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Brackwell::Events::LevelEvents;
using Brackwell::Manager::Data::DataManager;
using Brackwell::Manager::Level::LevelManager;
using Brackwell::Utilities::Debuggers::LevelEventsDebugger;

namespace {

// A run with the player saved at level 7. The level manager has no settings,
// so it keeps its own count of 1: the simulated lines read the save, the
// heard lines read the level manager.
class LevelEventsDebuggerTest : public ::testing::Test {
protected:
    LevelEventsDebuggerTest() {
        // The save folder is set before the world and its services exist, so that the progress
        // saved below goes into the temporary folder.
        engine::SaveStore::SetSaveDirectory(folder.path());
        world = std::make_unique<testing_support::TestWorld>();
        DataManager::Instance()->SaveProgress({7, 0, 0, 0});
        LevelManager::Instance();
        debugger = LevelEventsDebugger::Instance();
        // Setting up the services and saving the progress may write log lines, so the log is
        // emptied before a test begins to read it.
        world->log().Clear();
    }
    ~LevelEventsDebuggerTest() override {
        // The world goes first, while its save folder is still set. The folder member itself is
        // destroyed only after this body has run.
        world.reset();
        engine::SaveStore::SetSaveDirectory({});
    }

    // The debugger's own lines, without the product and class prefix.
    std::vector<std::string> DebuggerLines() const {
        std::vector<std::string> out;
        const std::string tag = "[LevelEventsDebugger] ";
        for (const std::string& line : world->log().Texts()) {
            auto at = line.find(tag);
            if (at != std::string::npos) out.push_back(line.substr(at + tag.size()));
        }
        return out;
    }

    testing_support::TempFolder folder;
    std::unique_ptr<testing_support::TestWorld> world;
    LevelEventsDebugger* debugger = nullptr;
};

}  // namespace

TEST_F(LevelEventsDebuggerTest, SimulationsGoThroughTheLifecycleGuardsAndEveryHeardEventIsLogged) {
    enum class Simulate { Started, Completed, Failed };
    const struct {
        Simulate simulate;
        std::vector<std::string> lines;
    } steps[] = {
        // Not started yet: logged, raised, and dropped by the guard.
        {Simulate::Completed, {"Triggered Event: Level Completed 7"}},
        {Simulate::Started, {"Triggered Event: Level Started 7", "Callback Event: Started Level 1"}},
        {Simulate::Failed,
         {"Triggered Event: Level Failed 7", "Callback Event: Failed Level 1", "Callback Event: Ended Level 1"}},
        // Ended: a second failure goes nowhere.
        {Simulate::Failed, {"Triggered Event: Level Failed 7"}},
    };
    // The steps form one sequence and not separate cases: the failure in the third step is heard
    // only because the second step started the level. The log is emptied for each step so that its
    // lines are compared alone.
    for (const auto& step : steps) {
        world->log().Clear();
        switch (step.simulate) {
            case Simulate::Started: debugger->SimulateOnLevelStarted(); break;
            case Simulate::Completed: debugger->SimulateOnLevelCompleted(); break;
            case Simulate::Failed: debugger->SimulateOnLevelFailed(); break;
        }
        EXPECT_EQ(DebuggerLines(), step.lines);
    }
}

TEST_F(LevelEventsDebuggerTest, HearsTheLevelsOwnEventsAndStopsWhenDisabled) {
    LevelEvents::Started();
    LevelEvents::Completed();
    EXPECT_EQ(DebuggerLines(), (std::vector<std::string>{"Callback Event: Started Level 1",
                                                         "Callback Event: Completed Level 1",
                                                         "Callback Event: Ended Level 1"}));
    world->log().Clear();
    debugger->SetEnabled(false);
    // The level has already ended here. Resetting the lifecycle makes the next start a fresh one,
    // so the silence below comes from the disabled debugger and not from a guard that dropped the
    // event.
    LevelEvents::ResetLifecycle();
    LevelEvents::Started();
    EXPECT_TRUE(DebuggerLines().empty());
}
