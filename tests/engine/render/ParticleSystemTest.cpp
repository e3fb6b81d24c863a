/*
 * Steps a test world frame by frame and checks when a particle system emits, when its particles
 * die and when listeners hear that it has stopped. MakeSystem builds the object that each test
 * then adjusts and advances. A StopListener on the same object counts the stop messages, so a test
 * can tell a system that has ended from one whose last particles are still finishing.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

class StopListener : public Behaviour {
public:
    int stopped = 0;
    int frameOfStop = -1;

protected:
    void OnParticleSystemStopped() override {
        ++stopped;
        frameOfStop = Time::frameCount();
    }
};

// The object stays inactive until its fields are set, so activation, which is what starts a
// playOnAwake system, already sees the burst and the cycle length. The listener is also in place
// by then.
ParticleSystem& MakeSystem(TestWorld& t, bool playOnAwake = true) {
    GameObject& go = t.Create("Sparks");
    go.SetActive(false);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0.0f;
    // With a rate of zero the burst is the only source, so counts are exact: five particles at
    // time 0, each living 1 s of a 2 s cycle.
    ps.bursts = {{0.0f, 5}};
    ps.startLifetime = 1.0f;
    ps.startSpeed = 2.0f;
    ps.duration = 2.0f;
    ps.playOnAwake = playOnAwake;
    go.AddComponent<StopListener>();
    go.SetActive(true);
    return ps;
}

}  // namespace

TEST(ParticleSystem, StopsEmittingThenReportsStoppedAfterTheLastParticleDies) {
    TestWorld t;  // 50 frames a second
    ParticleSystem& ps = MakeSystem(t);
    auto& listener = *ps.GetComponent<StopListener>();
    EXPECT_TRUE(ps.isPlaying());
    t.Step();
    EXPECT_EQ(ps.particleCount(), 5);
    // About 0.52 s have passed by the stop, so all five are still within their 1 s life.
    t.StepSeconds(0.5f);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.IsAlive());
    t.Step();
    EXPECT_EQ(ps.particleCount(), 5);  // live particles finish
    EXPECT_EQ(listener.stopped, 0);
    // That brings the total to about 1.14 s, past the lifetime, so the last particle has died and
    // the message is due.
    t.StepSeconds(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(listener.stopped, 1);
    t.StepSeconds(1.0f);
    EXPECT_EQ(listener.stopped, 1);  // once
    ps.Stop();  // stopping a stopped system reports nothing
    t.Step();
    EXPECT_EQ(listener.stopped, 1);
}

TEST(ParticleSystem, StopAndClearReportsOnTheNextFrame) {
    TestWorld t;
    ParticleSystem& ps = MakeSystem(t);
    auto& listener = *ps.GetComponent<StopListener>();
    t.Step();
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    // The particles go at once, but the message waits for the next step.
    EXPECT_EQ(listener.stopped, 0);
    t.Step();
    EXPECT_EQ(listener.stopped, 1);
}

TEST(ParticleSystem, NonLoopingSystemEndsByItself) {
    TestWorld t;
    ParticleSystem& ps = MakeSystem(t);
    ps.looping = false;
    auto& listener = *ps.GetComponent<StopListener>();
    t.StepSeconds(1.5f);  // the particles are gone but the 2 s cycle is not over
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(listener.stopped, 0);
    // The total is now 2.1 s, just past the 2 s duration.
    t.StepSeconds(0.6f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(listener.stopped, 1);
}

TEST(ParticleSystem, LoopingBurstsRepeatEveryCycleAndRateEmitsOverTime) {
    TestWorld t;
    ParticleSystem& ps = MakeSystem(t);
    // Outlasts the whole test, so no particle dies and the count equals the number emitted.
    ps.startLifetime = 10.0f;
    t.StepSeconds(2.1f);
    EXPECT_EQ(ps.particleCount(), 10);  // bursts at 0 and at 2 s
    ps.Clear();
    ps.bursts.clear();
    ps.rateOverTime = 20.0f;
    t.StepSeconds(1.0f);
    // The tolerance of one allows for where the frame boundaries fall.
    EXPECT_NEAR(ps.particleCount(), 20, 1);
    // Another second at 20 would reach about 40, so the cap has to hold it at 25.
    ps.maxParticles = 25;
    t.StepSeconds(1.0f);
    EXPECT_EQ(ps.particleCount(), 25);
}

TEST(ParticleSystem, PlaysOnActivationWithChildrenAndClearsWhenDeactivated) {
    TestWorld t;
    ParticleSystem& parent = MakeSystem(t, false);
    GameObject& child = t.Create("Child", &parent.transform());
    ParticleSystem& inner = child.AddComponent<ParticleSystem>();
    inner.playOnAwake = false;
    EXPECT_FALSE(parent.isPlaying());
    parent.Play();
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_TRUE(inner.isPlaying());
    parent.Play();  // harmless again
    // False leaves the children out, so the inner system plays on.
    parent.Stop(false);
    EXPECT_TRUE(inner.isPlaying());

    ParticleSystem& awake = MakeSystem(t, true);
    t.Step();
    awake.gameObject().SetActive(false);
    EXPECT_EQ(awake.particleCount(), 0);
    EXPECT_FALSE(awake.isPlaying());
    awake.gameObject().SetActive(true);
    EXPECT_TRUE(awake.isPlaying());
    t.Step();
    EXPECT_EQ(awake.particleCount(), 5);
    // Ending by deactivation clears the particles without a stop message.
    EXPECT_EQ(awake.GetComponent<StopListener>()->stopped, 0);
}

TEST(ParticleSystem, GravityPullsWorldSpaceParticlesDown) {
    TestWorld t;
    ParticleSystem& ps = MakeSystem(t);
    ps.simulationSpace = ParticleSimulationSpace::World;
    ps.gravityModifier = 1.0f;
    ps.startSpeed = 0.0f;
    ps.shape = ParticleShape::Point;
    // Lets the burst out first, so the particles have the full half second to fall.
    t.Step();
    t.StepSeconds(0.5f);
    ASSERT_GT(ps.particleCount(), 0);
    // From rest at 9.81 a fall of 0.5 s covers about 1.2 units, so -1 leaves a margin.
    EXPECT_LT(ps.WorldPosition(ps.particles()[0]).y, -1.0f);
}
