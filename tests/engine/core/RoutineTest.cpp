#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing_support::TestWorld;

namespace {

struct Runner : engine::Behaviour {
    std::vector<std::string> log;

    engine::Routine Frames() {
        log.push_back("step0");
        co_await engine::NextFrame();
        log.push_back("frame" + std::to_string(engine::Time::frameCount()));
        co_await engine::WaitForSeconds(0.0f);
        log.push_back("zero" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Seconds(float s) {
        co_await engine::WaitForSeconds(s);
        log.push_back("after" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await engine::NextFrame();
        }
    }
    engine::Routine StopsItself() {
        log.push_back("a");
        StopAllRoutines();
        log.push_back("b");  // the current step finishes
        co_await engine::NextFrame();
        log.push_back("never");
    }
    engine::Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame();
        log.push_back("end" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Until(bool* flag) {
        co_await engine::WaitUntil([flag] { return *flag; });
        log.push_back("until" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Outer() {
        co_await StartRoutine(Seconds(0.1f));
        log.push_back("outer" + std::to_string(engine::Time::frameCount()));
    }
    void Late() { log.push_back("invoked" + std::to_string(engine::Time::frameCount())); }
};

class Routines : public ::testing::Test {
protected:
    TestWorld tw{0.1f};
    Runner& r = tw.Create("R").AddComponent<Runner>();
};

TEST_F(Routines, FirstStepRunsInsideStartAndAZeroWaitYieldsAFrame) {
    r.StartRoutine(r.Frames());
    EXPECT_THAT(r.log, ElementsAre("step0"));
    tw.Step(3);
    EXPECT_THAT(r.log, ElementsAre("step0", "frame1", "zero2"));
}

TEST_F(Routines, WaitForSecondsInGameTime) {
    r.StartRoutine(r.Seconds(0.3f));
    tw.Step(5);
    EXPECT_THAT(r.log, ElementsAre("after3"));
}

TEST_F(Routines, StoppedWhileRunningFinishesTheStepAndNeverResumes) {
    engine::RoutineHandle h = r.StartRoutine(r.StopsItself());
    tw.Step(2);
    EXPECT_THAT(r.log, ElementsAre("a", "b"));
    EXPECT_FALSE(h.IsRunning());
    r.StopRoutine(h);  // stale: harmless
}

TEST_F(Routines, DeactivationEndsRoutinesButNotDelayedCalls) {
    r.StartRoutine(r.Forever());
    r.Invoke(&Runner::Late, 0.25f);
    tw.Step();
    r.gameObject().SetActive(false);
    tw.Step(4);
    EXPECT_THAT(r.log, ElementsAre("tick", "tick", "invoked3"));
}

TEST_F(Routines, DisablingTheBehaviourKeepsItsRoutines) {
    r.StartRoutine(r.Forever());
    r.SetEnabled(false);
    tw.Step(2);
    EXPECT_EQ(r.log.size(), 3u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    r.gameObject().SetActive(false);
    auto h = r.StartRoutine(r.Forever());
    EXPECT_FALSE(h);
    EXPECT_TRUE(r.log.empty());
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
    EXPECT_THAT(r.log, ElementsAre("after1", "end1", "outer2", "until3"));
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    r.StartRoutine(r.Forever());
    engine::Destroy(&r.gameObject());
    tw.Step(3);  // nothing to resume: the owner is gone
    SUCCEED();
}

TEST_F(Routines, DelayedCallsCancelAndRepeat) {
    r.Invoke(&Runner::Late, 0.1f);
    EXPECT_TRUE(r.IsInvoking(&Runner::Late));
    r.CancelInvoke(&Runner::Late);
    EXPECT_FALSE(r.IsInvoking());
    r.InvokeRepeating(&Runner::Late, 0.1f, 0.2f);
    tw.Step(5);
    EXPECT_THAT(r.log, ElementsAre("invoked1", "invoked3", "invoked5"));
    engine::Destroy(&r.gameObject());
    tw.Step(3);  // dies with its object
}

}  // namespace
