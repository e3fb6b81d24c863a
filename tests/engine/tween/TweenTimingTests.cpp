/*
 * Drives tweens by hand through a fixture and checks values, callback order and lifetime at chosen
 * moments. Step(n) runs n frames of 0.125 s, so Step(8) is one second, while StepScaled takes
 * separate lengths for a frame's game and real time. FloatTo writes into a local variable that
 * must outlive the tween, and its run is linear unless a test sets another ease. The frame lengths
 * are binary fractions, so four of 0.125 add up to exactly 0.5 and a delay or loop ends on the
 * expected frame.
 */
#include "TweenFixture.h"

#include "tests/support/LogCapture.h"

#include <cmath>

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

namespace {

using TweenTiming = TweenFixture;

TEST_F(TweenTiming, StartValueIsTakenAtTheFirstStartAfterTheDelay) {
    float x = 0.0f;
    auto h = FloatTo(x, 10.0f, 1.0f).SetDelay(0.5f);
    Step(2);  // 0.25 s into the delay
    EXPECT_EQ(x, 0.0f);
    x = 6.0f;  // something else moves it meanwhile
    Step(2);   // the delay ends exactly: the start value is read now
    EXPECT_EQ(x, 6.0f);
    // Half of the run from 6 to 10 is 8; a start value taken at creation, 0, would give 5 here.
    Step(4);  // half way
    EXPECT_FLOAT_EQ(x, 8.0f);
    Step(4);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FALSE(h.IsActive());  // auto-killed at its end
}

TEST_F(TweenTiming, OnStartFiresAfterTheDelayAndCallbacksComeInOrder) {
    float x = 0.0f;
    FloatTo(x, 1.0f, 0.25f)
        .SetDelay(0.25f)
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { events.push_back("update"); })
        .OnStepComplete([&] { events.push_back("step"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    // One frame covers half of the 0.25 s delay, and even OnUpdate stays silent until the delay is
    // over.
    Step(1);
    EXPECT_TRUE(events.empty());
    // These frames end at 0.25, 0.375 and 0.5 s. The last one updates first, then reports the
    // loop, the completion and the automatic kill, in that order.
    Step(3);
    // Updates at the start, a frame in and the end.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTiming, ZeroDurationAppliesAtOnce) {
    float x = 1.0f;
    int completed = 0;
    // The callback is attached after the tween is made, so a count of 1 also shows that completion
    // waits for the first step.
    FloatTo(x, 4.0f, 0.0f).OnComplete([&] { ++completed; });
    Step(1);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTiming, RewindRestoresTheStartValueAndTheDelay) {
    float x = 0.0f;
    int starts = 0;
    // Auto-kill is off because the handle is rewound and restarted below, and must still be valid
    // after the tween has ended.
    auto h = FloatTo(x, 8.0f, 1.0f).SetDelay(0.25f).SetAutoKill(false).OnStart([&] { ++starts; });
    Step(6);  // 0.5 s into the run
    EXPECT_FLOAT_EQ(x, 4.0f);
    h.Rewind();
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(h.IsPlaying());
    Step(4);
    EXPECT_EQ(x, 0.0f);  // rewound tweens wait paused
    h.Play();
    Step(2);  // the delay again
    EXPECT_EQ(x, 0.0f);
    // Four frames since Play are 0.25 s of delay and 0.25 s of run, so x is 8 * 0.25 = 2.
    Step(2);
    EXPECT_FLOAT_EQ(x, 2.0f);
    // Rewinding arms OnStart again, so the second run counts as another start.
    EXPECT_EQ(starts, 2);
    Step(20);
    EXPECT_FLOAT_EQ(x, 8.0f);
    EXPECT_TRUE(h.IsActive());  // kept: auto-kill off
    // Restart plays without a separate Play and includes the delay: 0.375 s less 0.25 s leaves
    // 0.125 s of run, which gives 1. Skipping the delay would give 3.
    h.Restart();
    Step(3);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(TweenTiming, YoyoOfTwoReturnsToTheStart) {
    float x = 2.0f;
    int steps = 0, completes = 0;
    FloatTo(x, 6.0f, 0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // One loop is four frames. The second runs backwards from 6, passing 4 half way and ending at
    // 2. OnStepComplete counts both loops, OnComplete only the end of the whole tween.
    Step(4);
    EXPECT_FLOAT_EQ(x, 6.0f);
    Step(2);
    EXPECT_FLOAT_EQ(x, 4.0f);
    Step(2);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, LoopKinds) {
    struct Case {
        LoopType type;
        float afterOneAndAHalf;
    };
    // 0 -> 4 over 1 s, looped three times; value 1.5 s in.
    for (const Case& c : {Case{LoopType::Restart, 2.0f}, Case{LoopType::Yoyo, 2.0f}, Case{LoopType::Incremental, 6.0f}}) {
        float x = 0.0f;
        FloatTo(x, 4.0f, 1.0f).SetLoops(3, c.type);
        // Half way through the second loop, Restart is going up from 0 and Yoyo down from 4, so
        // both read 2. Incremental starts that loop from 4 and reads 6.
        Step(12);
        EXPECT_FLOAT_EQ(x, c.afterOneAndAHalf) << static_cast<int>(c.type);
        // At 3 s the third loop ends: Yoyo is going forwards again and stops at 4, while
        // Incremental has added 4 three times.
        Step(12);
        EXPECT_FLOAT_EQ(x, c.type == LoopType::Incremental ? 12.0f : 4.0f) << static_cast<int>(c.type);
        // x lasts for one pass of the loop only, so no tween that writes to it may be left over.
        manager.KillAll();
    }
}

TEST_F(TweenTiming, DelayRunsOnceNotPerLoop) {
    float x = 0.0f;
    FloatTo(x, 1.0f, 0.5f).SetDelay(0.5f).SetLoops(2);
    // The last two frames are 0.25 s, half of a 0.5 s loop. A delay repeated before the second
    // loop would still be holding x at an end value.
    Step(4 + 4 + 2);  // delay, first loop, a quarter of the second
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTiming, SpeedBasedDurationComesFromTheDistance) {
    float x = 1.0f;
    auto h = FloatTo(x, 5.0f, 2.0f).SetSpeedBased();  // 4 units at 2 per second
    // The distance depends on the start value, which is read when the tween starts, so the
    // duration is asked for after a step.
    Step(1);
    EXPECT_FLOAT_EQ(h.Duration(), 2.0f);
    Step(7);
    EXPECT_FLOAT_EQ(x, 3.0f);
    Step(8);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST_F(TweenTiming, SpeedOfZeroArrivesAtOnceWithAWarning) {
    testing_support::LogCapture log;
    float x = 0.0f;
    // Distance divided by a speed of zero has no finite duration, so the tween jumps to its end
    // value and logs a warning.
    FloatTo(x, 3.0f, 0.0f).SetSpeedBased();
    Step(1);
    EXPECT_EQ(x, 3.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "speed"));
}

TEST_F(TweenTiming, RelativeAndFrom) {
    float x = 10.0f;
    FloatTo(x, 5.0f, 1.0f).SetRelative();
    Step(8);
    EXPECT_FLOAT_EQ(x, 15.0f);

    float y = 10.0f;
    // From swaps the ends: y starts at the given 2 and runs back to the 10 it held, passing 6 half
    // way.
    FloatTo(y, 2.0f, 1.0f).From();
    EXPECT_EQ(y, 2.0f);  // jumps at once, before any update
    Step(4);
    EXPECT_FLOAT_EQ(y, 6.0f);
    Step(4);
    EXPECT_FLOAT_EQ(y, 10.0f);

    float z = 10.0f;
    // With true, the given value is an offset from the current one, so z starts at 10 + 3 = 13.
    FloatTo(z, 3.0f, 1.0f).From(true);
    EXPECT_EQ(z, 13.0f);
    Step(8);
    EXPECT_FLOAT_EQ(z, 10.0f);
}

TEST_F(TweenTiming, EaseShapesTheRunAndUnsetUsesTheDefault) {
    float a = 0.0f, b = 0.0f;
    FloatTo(a, 1.0f, 1.0f).SetEase(Ease::InQuad);
    FloatTo(b, 1.0f, 1.0f).SetEase(Ease::Unset);
    Step(4);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.75f);  // OutQuad, the default: 1 - (1 - 0.5)^2
}

TEST_F(TweenTiming, RealTimeTweensIgnoreTheTimeScale) {
    float scaled = 0.0f, real = 0.0f;
    FloatTo(scaled, 1.0f, 1.0f);
    FloatTo(real, 1.0f, 1.0f).SetIgnoreTimeScale();
    StepScaled(2, 0.0f, 0.25f);  // the game is paused
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenTiming, DelayedCallsInGameAndRealTime) {
    Tweens::DelayedCall(0.5f, [&] { events.push_back("game"); });
    Tweens::DelayedCall(0.5f, [&] { events.push_back("real"); }, true);
    // Three frames make 0.1875 s of game time and 0.375 s of real time, short of both calls. The
    // fourth brings real time to 0.5 s, and game time needs four more.
    StepScaled(3, 0.0625f, 0.125f);
    EXPECT_TRUE(events.empty());
    StepScaled(1, 0.0625f, 0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"real"}));
    StepScaled(4, 0.0625f, 0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"real", "game"}));
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTiming, TweensAdvanceInCreationOrderSoTheLastWriterWins) {
    float x = 0.0f;
    FloatTo(x, 10.0f, 1.0f);
    FloatTo(x, -10.0f, 1.0f);
    // The sign is enough to tell the writers apart: the first tween is heading for 10 and the
    // second for -10.
    Step(4);
    EXPECT_LT(x, 0.0f);
}

TEST_F(TweenTiming, TweensMadeInACallbackStartNextFrame) {
    float x = 0.0f, y = 0.0f;
    // This tween ends within the first step, so the new one is made while the tweens are being
    // advanced. It must wait for the next frame, where 0.125 of 0.25 s gives 0.5.
    FloatTo(x, 1.0f, 0.125f).OnComplete([&] { FloatTo(y, 1.0f, 0.25f); });
    Step(1);
    EXPECT_EQ(y, 0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(TweenTiming, EndlessLoopsOfZeroDurationRunOnce) {
    testing_support::LogCapture log;
    float x = 0.0f;
    int completes = 0;
    FloatTo(x, 2.0f, 0.0f).SetLoops(-1).OnComplete([&] { ++completes; });
    // The second frame shows that the endless loop count does not complete the tween again.
    Step(2);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "zero duration"));
}

TEST_F(TweenTiming, ValueKinds) {
    int coins = 0;
    Tweens::To<int>([&] { return coins; }, [&](const int& v) { coins = v; }, 20, 1.0f).SetEase(Ease::Linear);
    engine::Vector3 v{0.0f};
    Tweens::To<engine::Vector3>([&] { return v; }, [&](const engine::Vector3& n) { v = n; }, {2, 4, 8}, 1.0f)
        .SetEase(Ease::Linear);
    engine::Color c = engine::Color::Black();
    Tweens::To<engine::Color>([&] { return c; }, [&](const engine::Color& n) { c = n; }, engine::Color::White(), 1.0f)
        .SetEase(Ease::Linear);
    // The real part comes first, so this is no rotation, and 0.375 of the turn to 90 degrees is
    // 33.75.
    engine::Quaternion q{1, 0, 0, 0};
    Tweens::To<engine::Quaternion>([&] { return q; }, [&](const engine::Quaternion& n) { q = n; },
                                   engine::QuaternionFromEuler({0, 90, 0}), 1.0f)
        .SetEase(Ease::Linear);
    Step(3);  // 0.375 s
    EXPECT_EQ(coins, 8);  // 7.5 rounds to the even neighbour
    EXPECT_FLOAT_EQ(v.z, 3.0f);
    EXPECT_FLOAT_EQ(c.g, 0.375f);
    EXPECT_NEAR(engine::Angle(q, engine::QuaternionFromEuler({0, 33.75f, 0})), 0.0f, 0.05f);
    Step(5);
    EXPECT_EQ(coins, 20);
    EXPECT_NEAR(engine::Angle(q, engine::QuaternionFromEuler({0, 90, 0})), 0.0f, 0.05f);
}

TEST_F(TweenTiming, FadeChangesOnlyTheAlpha) {
    engine::Color c{0.2f, 0.4f, 0.6f, 1.0f};
    Tweens::Fade([&] { return c; }, [&](const engine::Color& n) { c = n; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_EQ(c, (engine::Color{0.2f, 0.4f, 0.6f, 0.75f}));
}

TEST_F(TweenTiming, ABrokenDurationEndsAtOnce) {
    testing_support::LogCapture log;
    float x = 0.0f;
    // NaN fails every ordered comparison, so a check for a negative duration alone would not catch
    // it.
    FloatTo(x, 2.0f, std::nanf(""));
    FloatTo(x, 3.0f, -1.0f);
    Step(1);
    // Both tweens end in the same frame, and the later one writes last.
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTiming, FromToIgnoresTheCurrentValue) {
    float amplitude = 99.0f;
    // With both ends given there is no getter to pass. A quarter of the way from 4 to 0 is 3.
    Tweens::FromTo<float>([&](const float& v) { amplitude = v; }, 4.0f, 0.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(amplitude, 99.0f);  // nothing written before it starts
    Step(2);
    EXPECT_FLOAT_EQ(amplitude, 3.0f);
}

}  // namespace
