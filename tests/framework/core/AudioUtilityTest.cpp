/*
 * Tests the sound helpers against a running audio manager that has no output device, and their
 * behaviour when there is no manager at all. The fixture starts a manager and loads two groups
 * before each test and shuts it down afterwards; time passes only when Run updates the manager.
 * When the manager's header is not available, only a variant of the last test is built.
 */
#include "framework/core/AudioUtility.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#if __has_include("engine/audio/AudioManager.h")
#include "engine/audio/AudioManager.h"

namespace {

// Both groups play the same clip. Only "Move" is routed to a bus, so "Loose" covers the case where
// there is no bus to change.
const char* kGroups = R"({
  "buses": [{ "name": "SFX" }],
  "groups": [
    { "name": "Move", "clips": ["sounds/grabber_move.wav"], "bus": "SFX" },
    { "name": "Loose", "clips": ["sounds/grabber_move.wav"] }
  ]
})";

class AudioUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioOptions options;
        options.useDevice = false;  // silent, but voices and fades run the same
        audio = &engine::AudioManager::Start(options);
        ASSERT_TRUE(audio->LoadGroups(kGroups, "test groups"));
    }
    // Leaves no manager behind, which the test without a manager asserts before it begins.
    void TearDown() override { engine::AudioManager::Shutdown(); }
    void Run(float seconds) {
        // Advances in steps of 0.02 seconds, as frames would, so half a second is about 25 updates
        // and a fade passes through values in between.
        for (float t = 0; t < seconds; t += 0.02f) audio->Update(0.02f);
    }
    engine::AudioManager* audio = nullptr;
};

}  // namespace

TEST_F(AudioUtilityTest, PlaysAndStopsAGroup) {
    Utilities::AudioUtility::PlaySound("Move");
    EXPECT_TRUE(audio->IsPlaying("Move"));
    EXPECT_FALSE(audio->IsFading("Move"));
    Utilities::AudioUtility::StopSound("Move");
    EXPECT_FALSE(audio->IsPlaying("Move"));
}

TEST_F(AudioUtilityTest, FadesTheGroupAndLeavesItAtTheTarget) {
    int completed = 0;
    // Fades to volume 0 over 0.3 seconds. Running for 0.5 goes well past the end, which also shows
    // that the callback comes once and is not repeated by later updates.
    Utilities::AudioUtility::PlaySound("Move", true, 0.0f, 0.3f, [&] { ++completed; });
    EXPECT_TRUE(audio->IsFading("Move"));
    Run(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(audio->GetGroup("Move")->fadeVolume, 0.0f);
    Utilities::AudioUtility::PlaySound("Move");
    EXPECT_FLOAT_EQ(audio->GetGroup("Move")->fadeVolume, 0.0f) << "a later play does not reset the volume";
}

TEST_F(AudioUtilityTest, ChangePitchSetsTheGroupsBus) {
    Utilities::AudioUtility::ChangePitch("Move", 1.5f);
    EXPECT_FLOAT_EQ(audio->GetBus("SFX")->pitch, 1.5f);
    Utilities::AudioUtility::ChangePitch("Loose", 0.5f);  // no bus: nothing to set
    EXPECT_FLOAT_EQ(audio->GetBus("SFX")->pitch, 1.5f);
    EXPECT_EQ(Utilities::AudioUtility::GetGroupInfo("Move"), audio->GetGroup("Move"));
}

TEST_F(AudioUtilityTest, TheEmptyNameDoesNothing) {
    // The capture starts before the calls, so the test also proves that an empty name logs
    // nothing.
    testing_support::LogCapture log;
    Utilities::AudioUtility::PlaySound("", true, 0.0f);
    Utilities::AudioUtility::StopSound("");
    Utilities::AudioUtility::ChangePitch("", 2.0f);
    EXPECT_EQ(Utilities::AudioUtility::GetGroupInfo(""), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioUtilityWithoutManager, EveryOperationDoesNothing) {
    ASSERT_EQ(engine::AudioManager::Find(), nullptr);
    testing_support::LogCapture log;
    // Asks for a fade with a callback, the call with the most to do. Without a manager the
    // callback must not run, not even to report the fade as finished.
    Utilities::AudioUtility::PlaySound("Move", true, 0.0f, 0.3f, [] { FAIL() << "no fade without a manager"; });
    Utilities::AudioUtility::StopSound("Move");
    Utilities::AudioUtility::ChangePitch("Move", 2.0f);
    EXPECT_EQ(Utilities::AudioUtility::GetGroupInfo("Move"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

#else

// The same expectations for a build without the audio manager's header, where the manager's type
// cannot be named and so its absence is not asserted.
TEST(AudioUtilityWithoutManager, EveryOperationDoesNothing) {
    testing_support::LogCapture log;
    Utilities::AudioUtility::PlaySound("Move", true, 0.0f, 0.3f, [] { FAIL() << "no fade without a manager"; });
    Utilities::AudioUtility::StopSound("Move");
    Utilities::AudioUtility::ChangePitch("Move", 2.0f);
    EXPECT_EQ(Utilities::AudioUtility::GetGroupInfo("Move"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

#endif
