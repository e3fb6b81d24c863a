/*
 * Exercises what can end or steer a tween from outside: kills by target, id or everything at once,
 * handles that outlive their tween, destroyed targets and owners, and callbacks that kill or
 * create tweens. Tweens are made through the static Tweens calls, land in the fixture's manager
 * and advance only through Step, at 0.125 s a frame. Many checks compare the counts a kill returns
 * with the callbacks that ran, because a kill must neither complete a tween by accident nor leave
 * one behind.
 */
#include "TweenFixture.h"

#include "tests/support/LogCapture.h"

#include <memory>

using engine::LoopType;
using engine::Tweens;

namespace {

using TweenControl = TweenFixture;

TEST_F(TweenControl, KillAllCountsEverythingAndCompletesNothing) {
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    int completes = 0, kills = 0;
    auto count = [&] { ++completes; };
    auto killed = [&] { ++kills; };
    FloatTo(a, 1.0f, 1.0f).OnComplete(count).OnKill(killed);
    FloatTo(b, 1.0f, 1.0f).OnComplete(count).OnKill(killed).Pause();
    // Its 0.125 s is a single frame, so it is over after the first step, but with auto-kill off it
    // stays in the manager and still counts as something to kill.
    FloatTo(c, 1.0f, 0.125f).SetAutoKill(false).OnComplete(count).OnKill(killed);  // finishes and is kept
    Tweens::DelayedCall(5.0f, count).OnKill(killed);
    auto seq = Tweens::NewSequence();
    seq.Append(FloatTo(d, 1.0f, 1.0f).OnComplete(count)).Append(FloatTo(e, 1.0f, 1.0f)).OnKill(killed);
    Step(2);
    EXPECT_EQ(completes, 1);  // only the short one
    // Cleared so that the later checks see only completions caused by the kill or coming after it.
    completes = 0;

    // The five are the running tween, the paused one, the finished but kept one, the delayed call
    // and the sequence. The two tweens inside the sequence are not counted on their own.
    EXPECT_EQ(Tweens::KillAll(), 5);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 5);
    EXPECT_EQ(manager.ActiveCount(), 0);
    // 40 frames are 5 s, long enough for the delayed call to have fired had it survived.
    Step(40);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::KillAll(), 0);
}

TEST_F(TweenControl, KillByTargetAndIdAndTheTweeningQuery) {
    Thing box, other;
    FloatTo(box.value, 1.0f, 1.0f).SetTarget(box);
    FloatTo(box.value, 2.0f, 1.0f).SetTarget(box).SetId("box");
    FloatTo(other.value, 1.0f, 1.0f).SetTarget(other).SetId("box");
    // A sequence counts as tweening every target inside it.
    auto seq = Tweens::NewSequence();
    seq.Append(FloatTo(other.value, 3.0f, 1.0f).SetTarget(other));

    EXPECT_TRUE(Tweens::IsTweening(box));
    // Both tweens on box go, including the one with the id, so the kill by id below finds only the
    // tween on other.
    EXPECT_EQ(Tweens::Kill(box), 2);
    EXPECT_FALSE(Tweens::IsTweening(box));
    EXPECT_TRUE(Tweens::IsTweening(std::string("box")));
    EXPECT_EQ(Tweens::Kill(std::string("box")), 1);
    EXPECT_TRUE(Tweens::IsTweening(other));
    // Only the sequence is left with this target. Killing by a target nested inside it ends the
    // whole sequence and counts as one.
    EXPECT_EQ(Tweens::Kill(other), 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenControl, HandlesAreSafeAfterTheTweenDies) {
    float x = 0.0f, y = 0.0f;
    auto h = FloatTo(x, 1.0f, 0.25f);
    auto copy = h;
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(copy.IsActive());
    // The slot is reused by a new tween; the old handles must not see it.
    auto fresh = FloatTo(y, 1.0f, 0.25f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(copy.IsActive());
    copy.Kill();
    copy.Rewind();
    // Through a stale handle these settings must do nothing. Had they reached the new tween in the
    // same slot, the 2 s delay would keep y from arriving at 1 within the two steps below.
    copy.SetDelay(2.0f).SetEase(engine::Ease::InBack).OnComplete([] { FAIL(); });
    EXPECT_TRUE(fresh.IsActive());
    Step(2);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(x, 0.0f);
    engine::TweenHandle empty;
    empty.Kill();
    EXPECT_FALSE(empty);
}

TEST_F(TweenControl, ADestroyedTargetKillsItsTweensSilently) {
    auto box = std::make_unique<Thing>();
    Thing* raw = box.get();
    int completes = 0, kills = 0, writes = 0;
    // The lambdas hold a raw pointer, so once the box is destroyed a single further read or write
    // would touch freed memory. SetTarget is what ties the tween's life to the box.
    Tweens::To<float>([raw] { return raw->value; }, [raw, &writes](const float& v) { raw->value = v; ++writes; },
                      1.0f, 1.0f)
        .SetTarget(*box)
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::To<float>([raw] { return raw->value; }, [raw](const float& v) { raw->value = v; }, 1.0f, 0.5f)
                   .SetTarget(*box))
        .AppendCallback([&] { ++completes; });
    // 0.25 s in, both the 1 s tween and the sequence are still running when the box goes.
    Step(2);
    const int before = writes;
    box.reset();
    testing_support::LogCapture log;
    Step(20);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(completes, 0);
    // Only the first tween has an OnKill, hence one call. An owner's death, tested further down,
    // runs no OnKill at all.
    EXPECT_EQ(kills, 1);  // holders still hear of it
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenControl, ControlsNeverReachADestroyedTarget) {
    // Between the destruction and the next update, a control must not write
    // through the tween's setter into freed memory.
    for (int control = 0; control < 4; ++control) {
        auto box = std::make_unique<Thing>();
        Thing* raw = box.get();
        int writes = 0, completes = 0;
        // With auto-kill off, completing, rewinding or restarting would not by itself end the
        // tween, so for those controls an inactive handle afterwards comes from the dead target.
        auto h = Tweens::To<float>([raw] { return raw->value; },
                                   [raw, &writes](const float& v) { raw->value = v; ++writes; }, 1.0f, 1.0f)
                     .SetTarget(*box)
                     .SetAutoKill(false)
                     .OnComplete([&] { ++completes; });
        Step(2);
        const int before = writes;
        box.reset();
        switch (control) {
            case 0: h.Complete(); break;
            case 1: h.Rewind(); break;
            case 2: h.Restart(); break;
            case 3: h.Kill(true); break;
        }
        EXPECT_EQ(writes, before) << control;
        EXPECT_EQ(completes, 0) << control;
        EXPECT_FALSE(h.IsActive()) << control;
    }
}

TEST_F(TweenControl, StringLiteralsAreIds) {
    float x = 0.0f;
    FloatTo(x, 1.0f, 1.0f).SetId("MachineScan");
    EXPECT_TRUE(Tweens::IsTweening("MachineScan"));
    EXPECT_EQ(Tweens::Kill("MachineScan"), 1);
    // An empty reference matches no tween, so it kills zero and counts as not tweening.
    engine::Ref<Thing> gone;
    EXPECT_EQ(Tweens::Kill(gone), 0);
    EXPECT_FALSE(Tweens::IsTweening(gone));
}

TEST_F(TweenControl, ADestroyedOwnerEndsTheTweenWithoutCallingBack) {
    auto owner = std::make_unique<Thing>();
    int calls = 0;
    float x = 0.0f;
    FloatTo(x, 1.0f, 1.0f).SetOwner(*owner).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    owner.reset();
    // 10 frames are 1.25 s, past the tween's full length, so neither its kill nor its normal end
    // called back.
    Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenControl, KillingAndCreatingInsideCallbacksIsSafe) {
    Thing box;
    engine::TweenHandle replacement;
    FloatTo(box.value, 1.0f, 0.25f)
        .SetTarget(box)
        .OnUpdate([&] {
            // One frame is half of 0.25 s, so the value is 0.5 on the first step and the branch is
            // taken there. The check on replacement keeps it from being taken twice.
            if (box.value >= 0.5f && !replacement) {
                Tweens::Kill(box);  // its own tween, from inside its callback
                replacement = FloatTo(box.value, -1.0f, 0.25f).SetTarget(box);
            }
        })
        .OnComplete([] { FAIL() << "killed tweens never complete"; });
    // Shares the target, so the kill above ends it too, and its OnKill then asks for a KillAll
    // from within a callback. The replacement has to come through that alive.
    FloatTo(box.value, 5.0f, 10.0f).SetTarget(box).OnKill([&] { Tweens::KillAll(); });
    Step(1);
    EXPECT_TRUE(replacement.IsActive());
    Step(2);
    EXPECT_FLOAT_EQ(box.value, -1.0f);
}

TEST_F(TweenControl, AKilledTweenMayRebuildItselfFromItsOnKill) {
    float x = 0.0f;
    engine::TweenHandle h;
    int builds = 0;
    // A std::function rather than a plain lambda, since the body has to call itself by name. The
    // limit on builds stops the recursion if each new tween were killed in turn.
    std::function<void()> build = [&] {
        ++builds;
        h = FloatTo(x, 1.0f, 1.0f).OnKill([&] {
            if (builds < 3) build();
        });
    };
    build();
    Tweens::KillAll();
    // One build from the direct call and one from the OnKill; a third would mean the kill-all also
    // reached the tween made while it ran.
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(h.IsActive());  // made during the kill-all: not killed by it
}

TEST_F(TweenControl, PausePlayCompleteAndKillWithComplete) {
    float x = 0.0f;
    int completes = 0;
    auto h = FloatTo(x, 1.0f, 1.0f).OnComplete([&] { ++completes; });
    Step(2);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    Step(4);
    // Two running frames of 0.125 s give 0.25; the four paused ones add nothing.
    EXPECT_FLOAT_EQ(x, 0.25f);
    h.Play();
    Step(2);
    EXPECT_FLOAT_EQ(x, 0.5f);
    h.Complete();
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());

    float y = 0.0f;
    // Never stepped, yet Kill(true) writes the end value and calls OnComplete before the tween
    // goes.
    FloatTo(y, 3.0f, 1.0f).OnComplete([&] { ++completes; }).Kill(true);
    EXPECT_EQ(y, 3.0f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenControl, InfiniteIncrementalRotationKeepsAdding) {
    engine::Quaternion q{1, 0, 0, 0};
    Tweens::Rotate([&] { return q; }, [&](const engine::Quaternion& n) { q = n; }, {0, 90, 0}, 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // Each run adds 90 degrees to where the last one ended, so 2.5 runs give 225. After 22 frames
    // in all, 5.5 runs give 495, which is the same facing as 135.
    Step(10);  // 1.25 s: two and a half runs
    EXPECT_NEAR(engine::Angle(q, engine::QuaternionFromEuler({0, 225, 0})), 0.0f, 0.05f);
    Step(12);  // 2.75 s
    EXPECT_NEAR(engine::Angle(q, engine::QuaternionFromEuler({0, 135, 0})), 0.0f, 0.05f);  // 495 degrees
}

TEST_F(TweenControl, CapacityReservationChangesNothingVisible) {
    Tweens::SetCapacity(2000, 500);
    float x = 0.0f;
    FloatTo(x, 1.0f, 0.25f);
    Step(2);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

}  // namespace
