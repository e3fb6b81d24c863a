/*
 * Checks the local publisher service against files and frames the tests control: when the ready
 * callbacks run, where a remote integer comes from, and what is recorded of level notifications.
 * The service is reached through a global accessor, while the save directory and the command line
 * values are static, so the fixture resets the latter two around each test. Time passes only when
 * the world is stepped. The remote value cases run one body over a table of file text, command
 * line text and expected answer.
 */
#include "engine/services/LocalPublisherSdk.h"

#include "engine/save/SaveStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::LocalPublisherSdk;
using engine::PublisherSdk;
using Kind = engine::LocalPublisherSdk::NotificationKind;

namespace {

class PublisherSdkTest : public ::testing::Test {
protected:
    // The config path follows the save directory, so a temporary folder keeps the tests off real
    // save data. Members are constructed before this body runs, so the folder already exists here.
    PublisherSdkTest() {
        engine::SaveStore::SetSaveDirectory(folder.path());
        LocalPublisherSdk::ClearCommandLineValues();
    }
    // This body runs before the members are destroyed, so the save store has let go of the folder
    // by the time the folder goes.
    ~PublisherSdkTest() override {
        LocalPublisherSdk::ClearCommandLineValues();
        engine::SaveStore::SetSaveDirectory({});
    }
    // The cast is unchecked and holds only while the installed service is a LocalPublisherSdk.
    // Asking again on each call means that after Install the new instance answers.
    LocalPublisherSdk& sdk() { return static_cast<LocalPublisherSdk&>(PublisherSdk::Get()); }
    void WriteConfig(const std::string& text) { testing_support::WriteBytes(LocalPublisherSdk::RemoteConfigPath(), text); }

    testing_support::TempFolder folder;
    testing_support::TestWorld tw;
};

TEST_F(PublisherSdkTest, ReadyArrivesOnALaterFrameOnce) {
    int calls = 0;
    sdk().AddReadyCallback([&] { ++calls; });
    sdk().Initialize();
    sdk().Initialize();  // a second start changes nothing
    EXPECT_FALSE(sdk().isInitialized());
    EXPECT_EQ(calls, 0);
    tw.Step();
    EXPECT_TRUE(sdk().isInitialized());
    EXPECT_EQ(calls, 1);
    tw.Step(3);
    EXPECT_EQ(calls, 1);
    // Both starts are counted, though they led to a single ready call.
    EXPECT_EQ(sdk().initializeCount(), 2);
}

TEST_F(PublisherSdkTest, ReadyWaitsTheConfiguredFrames) {
    int calls = 0;
    // With 3 frames, nothing is heard after two steps and the call comes on the third.
    sdk().SetReadyDelayFrames(3);
    sdk().AddReadyCallback([&] { ++calls; });
    sdk().Initialize();
    tw.Step(2);
    EXPECT_EQ(calls, 0);
    tw.Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(PublisherSdkTest, ARemovedCallbackIsNotCalledAndALateOneHearsNextFrame) {
    int removed = 0, late = 0;
    auto id = sdk().AddReadyCallback([&] { ++removed; });
    sdk().Initialize();
    sdk().RemoveReadyCallback(id);
    tw.Step();
    EXPECT_EQ(removed, 0);
    // The service is already ready here, so there is no ready event left to wait for; the callback
    // still gets its one call, on the next step.
    sdk().AddReadyCallback([&] { ++late; });
    EXPECT_EQ(late, 0);  // never from inside the call
    tw.Step();
    EXPECT_EQ(late, 1);
}

TEST_F(PublisherSdkTest, AStandInReplacedBeforeItsReadyNeverCallsBack) {
    int calls = 0;
    sdk().AddReadyCallback([&] { ++calls; });
    sdk().Initialize();
    // The callback was registered on the instance that is replaced here. Two steps go past the
    // single frame the ready call takes by default, so a call that survived the replacement would
    // show up.
    PublisherSdk::Install(std::make_unique<LocalPublisherSdk>());
    tw.Step(2);
    EXPECT_EQ(calls, 0);
}

// One row of the table: the two inputs, the answer expected when the caller's default is 7, and
// whether a warning must be logged.
struct RemoteCase {
    const char* name;
    const char* file;        // nullptr: no file
    const char* commandLine;  // nullptr: none
    int expected;
    bool warns;
};

class RemoteValueTest : public PublisherSdkTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteValueTest, AnswersFromTheCommandLineThenTheFileElseTheDefault) {
    const RemoteCase& c = GetParam();
    // A null file writes nothing, which differs from a file with broken text: the first gives the
    // default silently, the second gives it with a warning.
    if (c.file) WriteConfig(c.file);
    if (c.commandLine) {
        ASSERT_TRUE(LocalPublisherSdk::ParseCommandLineValue(c.commandLine));
    }
    EXPECT_EQ(sdk().GetRemoteConfigInt("ControlsGrabber", 7), c.expected);  // works before Initialize
    // Compared in both directions, so a row that expects no warning fails if one is logged. A key
    // missing from a good file is such a row.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning) > 0, c.warns);
    if (c.warns) {
        EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, LocalPublisherSdk::kRemoteConfigFile));
    }
}

// The default 7 appears in no input, so an answer of 7 means the value was refused or absent. The
// large numbers test the int range: 18446744073709551615 would become -1 if cut to 32 bits, and
// -2147483649 is one below the smallest int and would wrap to 2147483647. 1e999 does not even fit
// a double.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteValueTest,
    ::testing::Values(RemoteCase{"NoFile", nullptr, nullptr, 7, false},
                      RemoteCase{"FromFile", R"({"ControlsGrabber": 2})", nullptr, 2, false},
                      RemoteCase{"OtherKeyOnly", R"({"Other": 2})", nullptr, 7, false},
                      RemoteCase{"CommandLineWins", R"({"ControlsGrabber": 2})", "ControlsGrabber=1", 1, false},
                      RemoteCase{"NegativeValue", R"({"ControlsGrabber": -4})", nullptr, -4, false},
                      RemoteCase{"NotAnInteger", R"({"ControlsGrabber": "two"})", nullptr, 7, true},
                      RemoteCase{"AFraction", R"({"ControlsGrabber": 1.5})", nullptr, 7, true},
                      RemoteCase{"TooLarge", R"({"ControlsGrabber": 99999999999})", nullptr, 7, true},
                      RemoteCase{"UnsignedSixtyFourBitMax", R"({"ControlsGrabber": 18446744073709551615})", nullptr, 7,
                                 true},
                      RemoteCase{"BelowIntMin", R"({"ControlsGrabber": -2147483649})", nullptr, 7, true},
                      RemoteCase{"PastDoubleRange", R"({"ControlsGrabber": 1e999})", nullptr, 7, true},
                      RemoteCase{"BrokenFile", R"({"ControlsGrabber": )", nullptr, 7, true},
                      RemoteCase{"NotAnObject", "[1, 2]", nullptr, 7, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublisherSdkTest, CommandLineTextsThatAreNotKeyEqualsIntegerAreRefused) {
    for (const char* bad : {"ControlsGrabber", "=2", "ControlsGrabber=", "ControlsGrabber=two", "ControlsGrabber=2x"}) {
        EXPECT_FALSE(LocalPublisherSdk::ParseCommandLineValue(bad)) << bad;
    }
    // One error for each of the five texts, none of them dropped silently.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 5);
    // The default is 3 so that a 2 kept from "=2" or from the front of "2x" would be noticed.
    EXPECT_EQ(sdk().GetRemoteConfigInt("ControlsGrabber", 3), 3);
}

TEST_F(PublisherSdkTest, TheFileOfTheCurrentSaveFolderIsRead) {
    WriteConfig(R"({"ControlsGrabber": 2})");
    EXPECT_EQ(sdk().GetRemoteConfigInt("ControlsGrabber", 0), 2);
    // The second folder is empty, so the answer falls to the default 0. A 2 here would mean the
    // value was remembered from the first folder.
    testing_support::TempFolder other;
    engine::SaveStore::SetSaveDirectory(other.path());
    EXPECT_EQ(sdk().GetRemoteConfigInt("ControlsGrabber", 0), 0);
}

TEST_F(PublisherSdkTest, LevelNotificationsAreRecordedAndLogged) {
    sdk().NotifyLevelStarted(3);
    sdk().NotifyLevelCompleted(3);
    sdk().NotifyLevelFailed(4);
    std::vector<LocalPublisherSdk::Notification> expected{
        {Kind::LevelStarted, 3}, {Kind::LevelCompleted, 3}, {Kind::LevelFailed, 4}};
    // Compared as a whole, so order matters as well as content. Initialize was not called:
    // notifications are recorded without it.
    EXPECT_EQ(sdk().notifications(), expected);
    EXPECT_TRUE(tw.log().Contains("[PublisherSdk] LevelCompleted 3"));
}

}  // namespace
