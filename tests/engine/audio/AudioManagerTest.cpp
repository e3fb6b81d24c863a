/*
 * Drives the audio manager through its public calls and reads back its state and its log. The
 * fixture starts one manager on the dummy driver and loads a small group set. The plain tests
 * start their own manager, some without a device, and must call Shutdown themselves. Sound time
 * moves only when a test calls Update, so clip ends, fades and playlist changes follow from
 * counted 0.02 s steps and not from the clock.
 */
#include "engine/audio/AudioManager.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// "Empty" is a valid group without clips, so loading accepts it and only playing it fails. "Click"
// carries the voice limit of 2 that the replacement test counts on.
const char* kGroups = R"({
  "buses": [{ "name": "SFX", "volume": 1.0 }],
  "groups": [
    { "name": "Click", "clips": ["sounds/button_click.wav"], "voiceLimit": 2, "bus": "SFX" },
    { "name": "Move", "clips": ["sounds/grabber_move.wav"], "volume": 0.5, "randomPitch": 0.1, "bus": "SFX" },
    { "name": "Empty", "clips": [] }
  ],
  "playlists": [{ "name": "Shop", "clips": ["sounds/music_shop.wav"] }]
})";

class AudioTest : public ::testing::Test {
protected:
    // Groups are loaded here for the whole fixture; the ASSERT stops a test whose data did not
    // load before it can play anything.
    void SetUp() override {
        AudioOptions o;
        o.driver = "dummy";
        audio = &AudioManager::Start(o);
        ASSERT_TRUE(audio->LoadGroups(kGroups, "test groups"));
    }
    void TearDown() override { AudioManager::Shutdown(); }
    void Run(float seconds) {
        // Advances in whole 0.02 s steps, so the time played is the request rounded up to a step.
        // The checks leave room for that and never sit on a clip's or a fade's exact end.
        for (float t = 0; t < seconds; t += 0.02f) audio->Update(0.02f);
    }
    // Borrowed from Start, and valid only until TearDown shuts the manager down.
    AudioManager* audio = nullptr;
};

}  // namespace

TEST_F(AudioTest, DummyDriverOpensADevice) {
    EXPECT_FALSE(audio->silent());
    EXPECT_EQ(AudioManager::Find(), audio);
}

TEST_F(AudioTest, GroupPlaysUntilItsClipEndsAndStopEndsItAtOnce) {
    EXPECT_TRUE(audio->Play("Move"));
    EXPECT_TRUE(audio->IsPlaying("Move"));
    Run(0.5f);
    EXPECT_TRUE(audio->IsPlaying("Move"));  // the clip lasts 1.2 s
    audio->Stop("Move");
    EXPECT_FALSE(audio->IsPlaying("Move"));
    audio->Play("Click");
    Run(0.2f);  // a 0.05 s click
    EXPECT_FALSE(audio->IsPlaying("Click"));
}

TEST_F(AudioTest, VoiceLimitReplacesTheOldestVoice) {
    // No Update runs between the plays, so no click can end by itself: five plays against a limit
    // of 2 leave exactly 2 voices.
    for (int i = 0; i < 5; ++i) audio->Play("Click");
    EXPECT_EQ(audio->PlayingVoices("Click"), 2);
}

TEST_F(AudioTest, FadeReachesItsTargetCallsBackOnceAndTheVolumeStays) {
    audio->Play("Move");
    int calls = 0;
    // The callback writes to a local of this test, so the fade has to finish or be dropped before
    // the test returns.
    audio->FadeGroup("Move", 0.0f, 0.3f, [&] { ++calls; });
    EXPECT_TRUE(audio->IsFading("Move"));
    Run(0.1f);
    // About a third of the 0.3 s fade has passed, so the volume must lie strictly between the
    // start, 1, and the target, 0.
    float mid = audio->GetGroup("Move")->fadeVolume;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    EXPECT_EQ(calls, 0);
    // Brings the total to about 0.4 s, past the 0.3 s fade, so the callback is due within this
    // run.
    Run(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(audio->IsFading("Move"));
    EXPECT_FLOAT_EQ(audio->GetGroup("Move")->fadeVolume, 0.0f);
    EXPECT_TRUE(audio->IsPlaying("Move"));  // a fade never stops the group
    audio->Play("Move");
    EXPECT_FLOAT_EQ(audio->GetGroup("Move")->fadeVolume, 0.0f);  // nor does a play reset it
    // More time after the end shows that the finished fade is forgotten and does not call back
    // again.
    Run(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(AudioTest, NewerFadeReplacesTheRunningOne) {
    int first = 0, second = 0;
    audio->FadeGroup("Move", 0.0f, 1.0f, [&] { ++first; });
    Run(0.2f);
    audio->FadeGroup("Move", 1.0f, 0.2f, [&] { ++second; });
    // The first fade had about 0.8 s left when it was replaced. One full second would have
    // finished it, so a count of 0 proves it was dropped without its callback.
    Run(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(audio->GetGroup("Move")->fadeVolume, 1.0f);
}

TEST_F(AudioTest, ZeroTimeFadeAppliesAndCallsBackAtOnce) {
    int calls = 0;
    audio->FadeGroup("Move", 0.25f, 0.0f, [&] { ++calls; });
    // Checked with no Update in between: a fade of no length completes inside FadeGroup itself.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(audio->GetGroup("Move")->fadeVolume, 0.25f);
}

TEST_F(AudioTest, UnknownAndEmptyGroupsWarnAndPlayNothing) {
    testing_support::LogCapture log;
    EXPECT_FALSE(audio->Play("Nope"));
    EXPECT_FALSE(audio->Play("Empty"));
    // Fading or stopping an unknown group must do no more than return; this fade also passes no
    // callback.
    audio->FadeGroup("Nope", 0.0f, 1.0f);
    audio->Stop("Nope");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound group named 'Nope'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Empty' has no clips"));
}

TEST_F(AudioTest, BusPitchAndPlaylistMasterVolume) {
    audio->SetBusPitch("SFX", 2.0f);
    EXPECT_FLOAT_EQ(audio->GetBus("SFX")->pitch, 2.0f);
    audio->Play("Click");
    EXPECT_TRUE(audio->IsPlaying("Click"));
    ASSERT_TRUE(audio->PlayPlaylist("Shop"));
    EXPECT_EQ(audio->currentPlaylist(), "Shop");
    EXPECT_FLOAT_EQ(audio->playlistMasterVolume(), 1.0f);
    audio->SetPlaylistMasterVolume(0.4f);
    EXPECT_FLOAT_EQ(audio->playlistMasterVolume(), 0.4f);
    // A volume above 1 is clamped: 3.0 reads back as 1.0.
    audio->SetPlaylistMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(audio->playlistMasterVolume(), 1.0f);
    audio->StopPlaylist();
    EXPECT_EQ(audio->currentPlaylist(), "");
}

TEST(AudioManager, BadDataIsReportedWithItsPlaceAndSkipped) {
    // The capture has to exist before Start and the loads so that their messages land in it.
    testing_support::LogCapture log;
    AudioOptions o;
    o.useDevice = false;
    auto& audio = AudioManager::Start(o);
    EXPECT_FALSE(audio.LoadGroups("{ not json", "broken.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'broken.json' is not a JSON object"));
    // One bad entry does not fail the load. The nameless group is skipped, while A is kept without
    // its bad clip path, volume and bus, each reported with its place in the data.
    EXPECT_TRUE(audio.LoadGroups(R"({"groups": [{"clips": []}, {"name": "A", "clips": ["../../etc/passwd", "sounds/part_pop.wav"], "volume": "loud", "bus": "Nowhere"}]})", "g.json"));
    EXPECT_TRUE(log.Contains("g.json groups[0] has no name"));
    EXPECT_TRUE(log.Contains("bad clip path \"../../etc/passwd\""));
    EXPECT_TRUE(log.Contains("groups[1] (A).volume is not a number"));
    EXPECT_TRUE(log.Contains("unknown bus 'Nowhere'"));
    ASSERT_NE(audio.GetGroup("A"), nullptr);
    // Of A's two clips only part_pop.wav is left, and that is enough for Play to succeed below.
    EXPECT_EQ(audio.GetGroup("A")->clips.size(), 1u);
    EXPECT_TRUE(audio.Play("A"));
    // A groups file named by a path that climbs out with ".." is refused, just as such a clip path
    // is.
    EXPECT_FALSE(audio.LoadGroupsFile("../outside.json"));
    AudioManager::Shutdown();
    EXPECT_EQ(AudioManager::Find(), nullptr);
}

TEST(AudioManager, WithoutADeviceItIsSilentWithOneWarningAndStillKeepsTime) {
    testing_support::LogCapture log;
    AudioOptions o;
    o.driver = "no-such-driver";
    auto& audio = AudioManager::Start(o);
    EXPECT_TRUE(audio.silent());
    // The failed device costs one warning in all; the count is checked again at the end, after
    // loading and playing without a device.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound device"));
    ASSERT_TRUE(audio.LoadGroups(kGroups, "test groups"));
    EXPECT_TRUE(audio.Play("Move"));
    EXPECT_TRUE(audio.IsPlaying("Move"));
    // 100 steps of 0.02 s make 2 s, well past the 1.2 s clip, so a voice without a device must
    // still run out.
    for (int i = 0; i < 100; ++i) audio.Update(0.02f);
    EXPECT_FALSE(audio.IsPlaying("Move"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    AudioManager::Shutdown();
}

TEST(AudioManager, EveryShippedSoundGroupCanPlay) {
    testing_support::LogCapture log;
    AudioOptions o;
    o.driver = "dummy";
    auto& audio = AudioManager::Start(o);
    ASSERT_TRUE(audio.LoadGroupsFile("sounds/sound_groups.json"));
    for (const char* name : {"ButtonClick", "LevelWin", "CashRegister", "VIPCostumerCall", "RewardA", "RewardB",
                             "GrabberMove", "GrabberOpen", "GrabberClose", "CargoImpact", "CarMove", "CargoBreak",
                             "PartPop", "WaterSplash", "AnimalEat"}) {
        EXPECT_TRUE(audio.Play(name)) << name;
        EXPECT_TRUE(audio.IsPlaying(name)) << name;
    }
    // Nothing here calls PlayPlaylist, so loading the file is what started this list.
    EXPECT_EQ(audio.currentPlaylist(), "Shop");
    // Zero warnings is the real check on the shipped data: a bad field or path would be logged
    // even if the group still played.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    AudioManager::Shutdown();
}

TEST(AudioManager, PlaylistMovesOnToItsNextClipAndLoopsBack) {
    AudioOptions o;
    o.useDevice = false;
    auto& audio = AudioManager::Start(o);
    ASSERT_TRUE(audio.LoadGroups(R"({"playlists": [{ "name": "Mix",
        "clips": ["sounds/level_win.wav", "sounds/part_pop.wav"] }], "startPlaylist": "Mix"})", "mix.json"));
    EXPECT_EQ(audio.currentPlaylist(), "Mix");
    EXPECT_EQ(audio.currentClip(), "sounds/level_win.wav");
    // 42 steps make 0.84 s, after the jingle's end at 0.81 s but before the pop would end at about
    // 0.90 s. Ten more steps reach 1.04 s, where the list has wrapped to the jingle again.
    for (int i = 0; i < 42; ++i) audio.Update(0.02f);  // the win jingle lasts about 0.81 s, the pop 0.09 s
    EXPECT_EQ(audio.currentClip(), "sounds/part_pop.wav");
    for (int i = 0; i < 10; ++i) audio.Update(0.02f);
    EXPECT_EQ(audio.currentClip(), "sounds/level_win.wav");
    // An unknown name is refused and leaves the running playlist alone.
    EXPECT_FALSE(audio.PlayPlaylist("Nope"));
    EXPECT_EQ(audio.currentPlaylist(), "Mix");
    AudioManager::Shutdown();
}
