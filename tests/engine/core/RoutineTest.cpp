#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using testing::ElementsAre;
using testing_support::TestWorld;

namespace {

// Writes to a log its test owns, so what it wrote can be read after it is gone.
struct Runner : engine::Behaviour {
    std::vector<std::string>* out = nullptr;
    void Note(std::string line) { out->push_back(std::move(line)); }

    engine::Routine Frames() {
        Note("step0");
        co_await engine::NextFrame();
        Note("frame" + std::to_string(engine::Time::frameCount()));
        co_await engine::WaitForSeconds(0.0f);
        Note("zero" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Seconds(float s) {
        co_await engine::WaitForSeconds(s);
        Note("after" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Forever() {
        for (;;) {
            Note("tick");
            co_await engine::NextFrame();
        }
    }
    engine::Routine StopsItself() {
        Note("a");
        StopAllRoutines();
        Note("b");  // the current step finishes
        co_await engine::NextFrame();
        Note("never");
    }
    engine::Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame();
        Note("end" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Until(bool* flag) {
        engine::WaitUntil raised([flag] { return *flag; });
        co_await raised;
        Note("until" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Outer() {
        co_await StartRoutine(Seconds(0.1f));
        Note("outer" + std::to_string(engine::Time::frameCount()));
    }
    // Waits on a condition that shares `open`, by either kind of condition wait.
    engine::Routine Opens(std::shared_ptr<bool> open, bool asWhile) {
        if (asWhile) {
            engine::WaitWhile shut([open] { return !*open; });
            co_await shut;
        } else {
            engine::WaitUntil opened([open] { return *open; });
            co_await opened;
        }
        Note("opened" + std::to_string(engine::Time::frameCount()));
    }
    void Late() { Note("invoked" + std::to_string(engine::Time::frameCount())); }
};

class Routines : public ::testing::Test {
protected:
    std::vector<std::string> log;
    TestWorld tw{0.1f};
    Runner& r = Make();

    Runner& Make() {
        Runner& runner = tw.Create("R").AddComponent<Runner>();
        runner.out = &log;
        return runner;
    }
};

TEST_F(Routines, FirstStepRunsInsideStartAndAZeroWaitYieldsAFrame) {
    r.StartRoutine(r.Frames());
    EXPECT_THAT(log, ElementsAre("step0"));
    tw.Step(3);
    EXPECT_THAT(log, ElementsAre("step0", "frame1", "zero2"));
}

TEST_F(Routines, WaitForSecondsInGameTime) {
    r.StartRoutine(r.Seconds(0.3f));
    tw.Step(5);
    EXPECT_THAT(log, ElementsAre("after3"));
}

TEST_F(Routines, StoppedWhileRunningFinishesTheStepAndNeverResumes) {
    engine::RoutineHandle h = r.StartRoutine(r.StopsItself());
    tw.Step(2);
    EXPECT_THAT(log, ElementsAre("a", "b"));
    EXPECT_FALSE(h.IsRunning());
    r.StopRoutine(h);  // stale: harmless
}

TEST_F(Routines, DeactivationEndsRoutinesButNotDelayedCalls) {
    r.StartRoutine(r.Forever());
    r.Invoke(&Runner::Late, 0.25f);
    tw.Step();
    r.gameObject().SetActive(false);
    tw.Step(4);
    EXPECT_THAT(log, ElementsAre("tick", "tick", "invoked3"));
}

TEST_F(Routines, DisablingTheBehaviourKeepsItsRoutines) {
    r.StartRoutine(r.Forever());
    r.SetEnabled(false);
    tw.Step(2);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    r.gameObject().SetActive(false);
    auto h = r.StartRoutine(r.Forever());
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "inactive"));
}

TEST_F(Routines, EndOfFrameConditionAndNesting) {
    bool flag = false;
    r.StartRoutine(r.EndOfFrame());
    r.StartRoutine(r.Until(&flag));
    r.StartRoutine(r.Outer());
    tw.Step(2);
    flag = true;
    tw.Step(2);
    // The inner wait ends in frame 1; the outer one polls its handle a frame later.
    EXPECT_THAT(log, ElementsAre("after1", "end1", "outer2", "until3"));
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    auto open = std::make_shared<bool>(false);
    r.StartRoutine(r.Forever());
    r.StartRoutine(r.Opens(open, false));
    tw.Step();
    engine::Destroy(&r.gameObject());
    tw.Step(3);
    *open = true;
    tw.Step(2);
    // Ticks at its start, in frame 1 and in frame 2, at whose end the owner goes;
    // never again, and its frames are freed (nothing holds the condition's share).
    EXPECT_THAT(log, ElementsAre("tick", "tick", "tick"));
    EXPECT_EQ(open.use_count(), 1);
}

// What a condition captured is held while the routine waits and released once
// after (a wait freed twice would leave the count below one).
TEST_F(Routines, AConditionWaitHoldsItsCapturesUntilItEnds) {
    // Started at frames 0 and 4; opened after two frames, seen in the third.
    const struct {
        bool asWhile;
        const char* line;
    } cases[] = {{false, "opened3"}, {true, "opened7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asWhile ? "WaitWhile" : "WaitUntil");
        log.clear();
        auto open = std::make_shared<bool>(false);
        r.StartRoutine(r.Opens(open, c.asWhile));
        tw.Step(2);
        EXPECT_TRUE(log.empty());
        EXPECT_GT(open.use_count(), 1);
        *open = true;
        tw.Step(2);
        EXPECT_THAT(log, ElementsAre(c.line));
        EXPECT_EQ(open.use_count(), 1);
    }
}

template <class W>
concept AwaitableAsTemporary =
    requires(engine::Routine::promise_type& p) { p.await_transform(std::declval<W>()); };

// Waits that own something must be named before they are awaited (the compiler
// we build with destroys a temporary in a co_await twice); the plain ones need not.
TEST(RoutineWaits, OnlyWaitsThatOwnNothingMayBeAwaitedAsTemporaries) {
    EXPECT_TRUE(AwaitableAsTemporary<engine::NextFrame>);
    EXPECT_TRUE(AwaitableAsTemporary<engine::WaitForSeconds>);
    EXPECT_TRUE(AwaitableAsTemporary<engine::WaitForSecondsRealtime>);
    EXPECT_TRUE(AwaitableAsTemporary<engine::WaitForEndOfFrame>);
    EXPECT_TRUE(AwaitableAsTemporary<engine::RoutineHandle>);
    EXPECT_FALSE(AwaitableAsTemporary<engine::WaitUntil>);
    EXPECT_FALSE(AwaitableAsTemporary<engine::WaitWhile>);
    EXPECT_TRUE(AwaitableAsTemporary<engine::WaitUntil&>);
    EXPECT_TRUE(AwaitableAsTemporary<const engine::WaitWhile&>);
}

TEST_F(Routines, DelayedCallsCancelAndRepeat) {
    r.Invoke(&Runner::Late, 0.1f);
    EXPECT_TRUE(r.IsInvoking(&Runner::Late));
    r.CancelInvoke(&Runner::Late);
    EXPECT_FALSE(r.IsInvoking());
    r.InvokeRepeating(&Runner::Late, 0.1f, 0.2f);
    tw.Step(5);
    EXPECT_THAT(log, ElementsAre("invoked1", "invoked3", "invoked5"));
    engine::Destroy(&r.gameObject());
    tw.Step(3);  // dies with its object: nothing at frame 7
    EXPECT_THAT(log, ElementsAre("invoked1", "invoked3", "invoked5"));
}

}  // namespace
