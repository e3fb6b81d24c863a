#include "TweenFixture.h"

#include "tests/support/LogCapture.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, AppendJoinInsertTimingAndInnerCallbacks) {
    float a = 0, b = 0, c = 0, d = 0;
    auto seq = Tweens::NewSequence();
    seq.Append(FloatTo(a, 1.0f, 1.0f).OnStart([&] { events.push_back("a start"); }))
        .Join(FloatTo(b, 1.0f, 0.5f).OnComplete([&] { events.push_back("b done"); }))
        .Append(FloatTo(c, 1.0f, 1.0f).OnStart([&] { events.push_back("c start"); }))
        .Insert(0.25f, FloatTo(d, 1.0f, 0.5f).SetDelay(0.25f).OnComplete([&] { events.push_back("d done"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("callback"); })
        .OnComplete([&] { events.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    Step(4);  // 0.5 s
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(d, 0.0f);  // inserted at 0.25 with a delay of 0.25: starts now
    Step(4);              // 1.0 s
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(d, 1.0f);
    Step(4);  // 1.5 s
    EXPECT_FLOAT_EQ(c, 0.5f);
    // Steps reached in the same frame run in the order they were added.
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "b done", "c start", "d done"}));
    Step(8);  // 2.5 s
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "b done", "c start", "d done", "callback",
                                                "sequence done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
    float a = 0, b = 0;
    auto seq = Tweens::NewSequence();
    seq.Append(FloatTo(a, 1.0f, 0.5f)).PrependInterval(0.25f).Prepend(FloatTo(b, 1.0f, 0.25f));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(a, 0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, NestedStartValuesAreTakenWhenTheTimelineReachesThem) {
    float x = 0.0f;
    auto seq = Tweens::NewSequence();
    seq.Append(FloatTo(x, 4.0f, 0.5f)).AppendInterval(0.5f).Append(FloatTo(x, 2.0f, 0.5f).SetRelative().SetEase(Ease::Linear));
    // The last step adds 2 to whatever x holds when the timeline reaches it at 1 s:
    // set to 7 during the interval, x runs from 7 to 9 (from 4, or from the 0 it
    // held when the sequence was built, it would end at 6 or 2).
    Step(6);  // 0.75 s
    EXPECT_FLOAT_EQ(x, 4.0f);
    x = 7.0f;
    Step(4);  // 1.25 s, half way
    EXPECT_FLOAT_EQ(x, 8.0f);
    Step(2);
    EXPECT_FLOAT_EQ(x, 9.0f);
}

TEST_F(SequenceTest, EndlessRestartLoopsReplayInnerCallbacks) {
    float x = 0.0f;
    int calls = 0, starts = 0;
    auto seq = Tweens::NewSequence();
    seq.AppendInterval(0.25f)
        .Append(FloatTo(x, 1.0f, 0.25f).OnStart([&] { ++starts; }))
        .AppendCallback([&] { ++calls; })
        .SetLoops(-1, LoopType::Restart)
        .SetId("pulse");
    Step(4 * 3 + 1);  // three loops and a bit
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(x, 0.0f);  // back at the start, in the interval of the fourth loop
    EXPECT_EQ(Tweens::Kill(std::string("pulse")), 1);
}

TEST_F(SequenceTest, APulseOfALoopingStepWithAJoinedShakeReturnsToRestEachRun) {
    // Pause, grow and shrink back (a yoyo of two runs) with a shake joined to
    // it, the whole repeated for ever.
    engine::Vector3 scale{1.0f};
    engine::Vector3 angles{0.0f};
    auto seq = Tweens::NewSequence();
    seq.AppendInterval(0.25f)
        .Append(Tweens::To<engine::Vector3>([&] { return scale; }, [&](const engine::Vector3& v) { scale = v; },
                                            engine::Vector3{1.5f}, 0.25f)
                    .SetLoops(2, LoopType::Yoyo))
        .Join(Tweens::Shake([&] { return angles; }, [&](const engine::Vector3& v) { angles = v; }, 0.5f, {0, 0, 15}))
        .SetLoops(-1);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    float largest = 0.0f;
    for (int run = 0; run < 3; ++run) {
        Step(2);
        EXPECT_EQ(scale, engine::Vector3{1.0f}) << run;
        Step(2);
        largest = std::max(largest, scale.x);
        Step(2);
        EXPECT_EQ(scale, engine::Vector3{1.0f}) << run;
        EXPECT_EQ(angles, engine::Vector3{0.0f}) << run;
    }
    EXPECT_FLOAT_EQ(largest, 1.5f);
}

TEST_F(SequenceTest, AZeroLengthStepLandsAtOnceAfterThePreviousOne) {
    float fill = 0.3f;
    auto seq = Tweens::NewSequence();
    seq.Append(FloatTo(fill, 1.0f, 0.25f)).Append(FloatTo(fill, 0.0f, 0.0f));
    Step(1);
    EXPECT_FLOAT_EQ(fill, 0.65f);
    Step(1);
    EXPECT_EQ(fill, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AFromStepJumpsAtOnceAndRunsWhenReached) {
    float x = 5.0f;
    auto seq = Tweens::NewSequence();
    seq.AppendInterval(0.5f).Append(FloatTo(x, 1.0f, 0.5f).From());
    EXPECT_EQ(x, 1.0f);
    Step(4);
    EXPECT_EQ(x, 1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(x, 3.0f);
    Step(2);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST_F(SequenceTest, AStepThatKillsItsSequenceStopsItThere) {
    Thing product;
    float later = 0.0f;
    int updates = 0;
    auto seq = Tweens::NewSequence();
    seq.Append(FloatTo(product.value, 1.0f, 0.25f).SetTarget(product).OnComplete([&] { Tweens::Kill(product); }))
        .Join(FloatTo(later, 1.0f, 0.5f))
        .OnUpdate([&] { ++updates; })
        .OnComplete([] { FAIL() << "a killed sequence never completes"; });
    Step(1);
    EXPECT_EQ(updates, 1);
    Step(1);  // the first step ends and kills the whole sequence from its callback
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(seq.IsActive());
    const float stopped = later;
    Step(4);
    EXPECT_EQ(later, stopped);
}

TEST_F(SequenceTest, YoyoSequenceRunsItsStepsBack) {
    float x = 0.0f, y = 0.0f;
    auto seq = Tweens::NewSequence();
    seq.Append(FloatTo(x, 1.0f, 0.5f)).Append(FloatTo(y, 1.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Step(8);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    Step(6);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
}

TEST_F(SequenceTest, ABuiltOrStartedTimelineRefusesChanges) {
    testing_support::LogCapture log;
    float x = 0.0f, y = 0.0f;
    auto seq = Tweens::NewSequence();
    seq.Append(FloatTo(x, 1.0f, 0.5f));
    Step(1);
    auto late = FloatTo(y, 1.0f, 0.5f);
    seq.Append(late);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "sequence"));
    Step(1);
    EXPECT_FLOAT_EQ(y, 0.25f);  // still runs on its own

    log.Clear();
    auto endless = FloatTo(y, 2.0f, 1.0f).SetLoops(-1);
    Tweens::NewSequence().Append(endless);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "for ever"));
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(SequenceTest, NestedHandlesStayValidButControlGoesToTheSequence) {
    float x = 0.0f;
    auto inner = FloatTo(x, 1.0f, 1.0f);
    auto seq = Tweens::NewSequence();
    seq.Append(inner);
    inner.Kill();  // ignored: the sequence runs it
    EXPECT_TRUE(inner.IsActive());
    Step(4);
    EXPECT_FLOAT_EQ(x, 0.5f);
    seq.Kill();
    EXPECT_FALSE(inner.IsActive());
}

}  // namespace
