/*
 * Checks that stepping the world advances the audio manager's fades through its audio system, by
 * real time and not scaled time, since the test itself never calls Update.
 */
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AudioSystem, FadesAdvanceWithTheFramesInRealTime) {
    testing_support::TestWorld t;  // 50 frames a second
    t.world().GetSystem<AudioSystem>();
    AudioOptions o;
    o.driver = "dummy";
    auto& audio = AudioManager::Start(o);
    ASSERT_TRUE(audio.LoadProjectGroups());
    ASSERT_TRUE(audio.Play("GrabberMove"));
    int done = 0;
    audio.FadeGroup("GrabberMove", 0.0f, 0.5f, [&] { ++done; });
    Time::SetTimeScale(0.0f);  // a paused game still fades its sounds
    // Ten frames make 0.2 s of the 0.5 s fade; 16 more reach 0.52 s.
    t.Step(10);
    EXPECT_EQ(done, 0);
    t.Step(16);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(audio.GetGroup("GrabberMove")->fadeVolume, 0.0f);
    Time::SetTimeScale(1.0f);
    t.StepSeconds(1.5f);
    EXPECT_FALSE(audio.IsPlaying("GrabberMove"));
    AudioManager::Shutdown();
}
