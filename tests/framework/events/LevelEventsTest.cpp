/*
 * Pins down the guards and the order of the level lifecycle: which operations raise their event,
 * which are ignored, and what is logged. The listeners write to the same log as LevelEvents, so
 * one list of texts shows both interleaved. Most cases are scripts of step words that Run turns
 * into calls, after which the complete log is compared. The other tests read the state flags from
 * inside listeners, count warnings and check that a new TestWorld starts with clear flags.
 */
#include "framework/events/LevelEvents.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <sstream>

using Brackwell::Events::LevelEvents;

namespace {

// Every listener writes a line too, so listener calls and lifecycle lines can
// be checked in one sequence.
void Hear(const std::string& what) { engine::Log::Info("heard " + what); }

class LevelEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Added here, once the world member exists, because a new world starts with empty
        // channels.
        LevelEvents::OnLoaded.AddListener([] { Hear("loaded"); });
        LevelEvents::OnStarted.AddListener([] { Hear("started"); });
        // The cast drops the fraction, so 50.0 is heard as "progress 50".
        LevelEvents::OnUpdateProgress.AddListener([](float p) { Hear("progress " + std::to_string(int(p))); });
        LevelEvents::OnCompleted.AddListener([] { Hear("completed"); });
        LevelEvents::OnFailed.AddListener([] { Hear("failed"); });
        LevelEvents::OnEnded.AddListener([] { Hear("ended"); });
        LevelEvents::OnShopLevelCompleted.AddListener([] { Hear("shop completed"); });
    }
    // Runs a script of operations separated by blanks; "Progress50" raises
    // progress 50, "NotPlaying"/"Playing" switch the application's state.
    void Run(const std::string& script) {
        // Extraction skips any run of blanks and ends the loop at the end of the text, so an empty
        // script performs no step.
        std::istringstream in(script);
        std::string op;
        while (in >> op) {
            if (op == "Loaded") LevelEvents::Loaded();
            else if (op == "Started") LevelEvents::Started();
            else if (op == "Completed") LevelEvents::Completed();
            else if (op == "Failed") LevelEvents::Failed();
            else if (op == "Ended") LevelEvents::Ended();
            else if (op == "ShopLevelCompleted") LevelEvents::ShopLevelCompleted();
            else if (op.rfind("Progress", 0) == 0) LevelEvents::UpdateProgress(std::stof(op.substr(8)));
            else if (op == "NotPlaying") engine::Application::SetIsPlaying(false);
            else if (op == "Playing") engine::Application::SetIsPlaying(true);
            else FAIL() << "unknown step " << op;
        }
    }

    testing_support::TestWorld world;  // each test a new game: empty channels, a fresh lifecycle
    testing_support::LogCapture log;   // made after the world's, so it hears the lines
};

// Whole lines are compared, so these texts, colour tags included, must match the logged ones
// character for character.
const std::string kLoaded = "[LevelEvents] <color=#FFFFFF>Level Loaded</color>";
const std::string kStarted = "[LevelEvents] <color=#00FF00>Level Started</color>";
const std::string kCompleted = "[LevelEvents] <color=#00FFFF>Level Completed</color>";
const std::string kFailed = "[LevelEvents] <color=#FFA500>Level Failed</color>";
const std::string kEnded = "[LevelEvents] <color=#FF00FF>Level Ended</color>";
const std::string kShop = "[LevelEvents] <color=#00FFFF>Shop Level Completed</color>";

struct Script {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // nothing but letters, digits and underscores.
    const char* name;
    const char* steps;
    // The complete log in order. An empty list means that the steps must leave no trace.
    std::vector<std::string> lines;
};

// GoogleTest finds this through the namespace of Script and prints the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

// LevelEventsTest already derives from testing::Test, so just the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LevelLifecycle : public LevelEventsTest, public ::testing::WithParamInterface<Script> {};

}  // namespace

TEST_P(LevelLifecycle, FollowsItsGuards) {
    Run(GetParam().steps);
    // An extra line fails the case just as a missing one does, which is how refused steps are
    // checked.
    EXPECT_EQ(log.Texts(), GetParam().lines);
}

// A listener's line comes before the lifecycle's own line for the same step. Completed and Failed
// also end the level, so "Started Completed" logs an end without an Ended step, and a later Failed
// is refused. In UnloadedWhileRunning the first Loaded and the second Started are refused because
// the level is running; after Ended both are accepted again. ShopLevelCompleted ends a level that
// has not ended yet, but adds no second end after Completed. Outside play, progress and Ended
// still follow the flags, while Completed is ignored.
INSTANTIATE_TEST_SUITE_P(
    Scripts, LevelLifecycle,
    ::testing::Values(
        Script{"AWholeLevel", "Loaded Started Progress50 Completed",
               {"heard loaded", kLoaded, "heard started", kStarted, "heard progress 50", "heard completed", kCompleted,
                "heard ended", kEnded}},
        Script{"LoadedTwice", "Loaded Loaded", {"heard loaded", kLoaded}},
        Script{"LoadedAfterStarted", "Started Loaded", {"heard started", kStarted}},
        Script{"CompletedBeforeStarted", "Completed Failed Progress10", {}},
        Script{"CompletedThenFailed", "Started Completed Failed",
               {"heard started", kStarted, "heard completed", kCompleted, "heard ended", kEnded}},
        Script{"FailedThenCompleted", "Started Failed Completed",
               {"heard started", kStarted, "heard failed", kFailed, "heard ended", kEnded}},
        Script{"ProgressOnlyWhileRunning", "Progress1 Started Progress2 Completed Progress3",
               {"heard started", kStarted, "heard progress 2", "heard completed", kCompleted, "heard ended", kEnded}},
        Script{"EndedTwice", "Started Ended Ended", {"heard started", kStarted, "heard ended", kEnded}},
        Script{"EndedWhenFresh", "Ended Ended", {"heard ended", kEnded}},
        Script{"StartedAfterEndedBeginsAgain", "Started Failed Started Completed",
               {"heard started", kStarted, "heard failed", kFailed, "heard ended", kEnded, "heard started", kStarted,
                "heard completed", kCompleted, "heard ended", kEnded}},
        Script{"UnloadedWhileRunning", "Started Loaded Started Ended Loaded Started",
               {"heard started", kStarted, "heard ended", kEnded, "heard loaded", kLoaded, "heard started", kStarted}},
        Script{"ShopLevelCompletedAfterTheEnd", "Started Completed ShopLevelCompleted",
               {"heard started", kStarted, "heard completed", kCompleted, "heard ended", kEnded, "heard shop completed",
                kShop}},
        Script{"ShopLevelCompletedWhenFresh", "ShopLevelCompleted",
               {"heard shop completed", kShop, "heard ended", kEnded}},
        Script{"NotPlaying", "NotPlaying Loaded Started Completed Failed ShopLevelCompleted",
               {"Application not playing"}},
        Script{"NotPlayingProgressAndEndedFollowTheirFlags", "Started NotPlaying Progress5 Completed Ended Ended",
               {"heard started", kStarted, "heard progress 5", "heard ended", kEnded}}),
    [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

TEST_F(LevelEventsTest, ListenersSeeTheNewStateOfTheirStep) {
    std::vector<std::string> seen;
    LevelEvents::OnLoaded.AddListener([&] { seen.push_back(LevelEvents::hasBeenLoaded() ? "loaded set" : "loaded clear"); });
    LevelEvents::OnStarted.AddListener([&] { seen.push_back(LevelEvents::hasStarted() ? "started set" : "started clear"); });
    // Completed raises its event before it ends the level, so hasEnded is still false here.
    LevelEvents::OnCompleted.AddListener([&] { seen.push_back(LevelEvents::hasEnded() ? "ended set" : "ended clear"); });
    LevelEvents::OnEnded.AddListener([&] {
        // By the time OnEnded is raised the end flag is set and the other two are already cleared,
        // so a listener can rely on the final state.
        seen.push_back(LevelEvents::hasEnded() && !LevelEvents::hasStarted() && !LevelEvents::hasBeenLoaded()
                           ? "ended flags"
                           : "wrong flags");
    });
    Run("Loaded Started Completed");
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded set", "started set", "ended clear", "ended flags"}));
}

TEST_F(LevelEventsTest, ShopLevelCompletedWarnsOnlyWhenNotPlaying) {
    Run("NotPlaying ShopLevelCompleted");
    // An assertion rather than an expectation, because the next line reads element 0 and needs it
    // to exist.
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning)[0], "Application not playing");
}

namespace {

// A plain TEST without the fixture, since it has to create and destroy two worlds itself. The
// inner block destroys the first before the second is made.
TEST(LevelEventsAcrossGames, ANewGameStartsWithAFreshLifecycle) {
    {
        testing_support::TestWorld first;
        LevelEvents::Loaded();
        LevelEvents::Started();
        // Makes sure there is state to carry over. Without it the checks below could pass although
        // nothing had been reset.
        ASSERT_TRUE(LevelEvents::hasStarted());
    }
    testing_support::TestWorld second;
    EXPECT_FALSE(LevelEvents::hasBeenLoaded());
    EXPECT_FALSE(LevelEvents::hasStarted());
    EXPECT_FALSE(LevelEvents::hasEnded());
}

}  // namespace
