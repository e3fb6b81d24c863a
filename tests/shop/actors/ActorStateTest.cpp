/*
 * Checks how an actor starts, ends and resumes its states, and that at most one state's routine
 * runs at a time. CountingState counts its starts, ends and frames, so a routine left running
 * shows up as extra frames and a missed or doubled end as a wrong count. The tests switch states,
 * deactivate the actor and raise the shop's resume event, then compare those counts; the last one
 * sends animation triggers through to the animator.
 */
#include "tests/shop/actors/ActorFixture.h"

#include <memory>

using namespace actor_tests;

namespace {

// Counts its starts, its ends and the frames its routine has run.
class CountingState : public ActorState {
public:
    using ActorState::ActorState;
    int starts = 0;
    int ends = 0;
    int frames = 0;
    // When set, Start hands over to this state at once, while the SetState call that started this
    // one is still in progress.
    std::shared_ptr<ActorState> nextOnEntry;

    engine::Routine Start() override {
        ++starts;
        if (nextOnEntry) {
            Actor()->SetState(nextOnEntry);
            return ActorState::Start();
        }
        // The shared pointer from Keep is passed by value and so lives in the coroutine's frame
        // for as long as the routine exists.
        return Run(Keep());
    }
    void End() override { ++ends; }

private:
    engine::Routine Run(std::shared_ptr<ActorState>) {
        for (;;) {
            // Counting after the wait means that a routine started between steps adds one for each
            // frame stepped.
            co_await engine::WaitForEndOfFrame();
            ++frames;
        }
    }
};

class ActorStates : public ActorFixture {
protected:
    ActorBase* actor = nullptr;
    void SetUp() override {
        ActorFixture::SetUp();
        actor = &MakeActor<ActorBase>({0.0f, 0.0f, 0.0f});
        tw.Step();  // its first frame: the resume handler is added
    }
    std::shared_ptr<CountingState> NewState() { return std::make_shared<CountingState>(actor); }
};

}  // namespace

TEST_F(ActorStates, RunsOneStateAtATime) {
    auto a = NewState();
    auto b = NewState();
    actor->SetState(a);
    tw.Step(3);
    EXPECT_EQ(a->frames, 3);
    actor->SetState(b);
    tw.Step(2);
    EXPECT_EQ(a->ends, 1);
    // Still the 3 from before the switch; a routine left running would have made it 5.
    EXPECT_EQ(a->frames, 3) << "the ended state's routine must not run on";
    EXPECT_EQ(b->frames, 2);
    EXPECT_EQ(actor->CurrentState(), b.get());
    EXPECT_EQ(actor->LastState(), b.get());
}

TEST_F(ActorStates, DeactivationEndsTheStateAndKeepsItAsTheLast) {
    auto a = NewState();
    actor->SetState(a);
    tw.Step(2);
    actor->gameObject().SetActive(false);
    EXPECT_EQ(a->ends, 1);
    EXPECT_EQ(actor->CurrentState(), nullptr);
    EXPECT_EQ(actor->LastState(), a.get());

    // Requests while inactive are lost, and the last state stays.
    auto lost = NewState();
    actor->SetState(lost);
    EXPECT_EQ(lost->starts, 0);
    EXPECT_EQ(actor->LastState(), a.get());
    // The resume event reaches an inactive actor and does nothing.
    Events::ShopEvents::ShopActive();
    tw.Step(2);
    // The state was neither started again nor stepped while the actor was inactive, although the
    // resume event was raised.
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(a->frames, 2);

    actor->gameObject().SetActive(true);
    Events::ShopEvents::ShopActive();
    tw.Step(3);
    EXPECT_EQ(a->starts, 2) << "restarted from its first step";
    // The 2 frames from before plus the 3 just stepped. A second routine would have made it 8.
    EXPECT_EQ(a->frames, 5) << "one routine, one step a frame";
}

TEST_F(ActorStates, ResumeWhileActiveEndsTheRunningStateFirst) {
    auto a = NewState();
    actor->SetState(a);
    tw.Step(2);
    Events::ShopEvents::ShopActive();
    Events::ShopEvents::ShopActive();
    tw.Step(4);
    // One start from SetState and one from each of the two resume events; each resume first ends
    // the run before it, hence two ends.
    EXPECT_EQ(a->starts, 3);
    EXPECT_EQ(a->ends, 2);
    // 2 frames before the resumes and 4 after them. Every leftover routine would add another 4.
    EXPECT_EQ(a->frames, 6) << "no second routine of the same state remains";
}

TEST_F(ActorStates, AStateThatSetsTheNextInItsFirstStepLeavesThatOneRunning) {
    auto next = NewState();
    auto first = NewState();
    first->nextOnEntry = next;
    actor->SetState(first);
    // SetState(first) is still running when first sets next, so this checks that the outer call
    // doesn't put first back as the current state on its way out.
    EXPECT_EQ(actor->CurrentState(), next.get());
    EXPECT_EQ(actor->LastState(), next.get());
    tw.Step(2);
    EXPECT_EQ(next->frames, 2);
    actor->EndCurrentState();
    tw.Step(2);
    EXPECT_EQ(next->frames, 2) << "ending the current state stops the inner state's routine";
    EXPECT_EQ(next->ends, 1);
    // Ended when next took over, and not a second time by EndCurrentState.
    EXPECT_EQ(first->ends, 1);
}

TEST_F(ActorStates, ContinueWithoutALastStateDoesNothingAndDestructionUnsubscribes) {
    actor->ContinueLastState();
    EXPECT_EQ(actor->CurrentState(), nullptr);
    // The channel is static and may have other listeners, so the test compares the count before
    // and after instead of expecting zero.
    const size_t listening = Events::ShopEvents::OnShopActive.Count();
    engine::Destroy(&actor->gameObject());
    tw.Step();
    EXPECT_EQ(Events::ShopEvents::OnShopActive.Count(), listening - 1);
    // Raised once more with the actor gone; a listener still registered would be called on a
    // destroyed object.
    Events::ShopEvents::ShopActive();
}

TEST_F(ActorStates, TriggersGoToTheAnimatorAndResetClearsThem) {
    engine::Animator& animator = *actor->animator;
    tw.Step();
    actor->SetAnimation(ActorAnimationCommon::Walking);
    tw.Step();
    EXPECT_EQ(animator.currentStateName(), "Walking");
    // Set and cleared within the same frame, before the animator has had a step to act on it.
    actor->AnimHandler()->WaveAnim();
    actor->ResetAnimationTriggers();
    tw.Step();
    EXPECT_EQ(animator.currentStateName(), "Walking") << "a reset trigger never fires";
    struct Case {
        void (ActorAnimationHandler::*op)();
        const char* state;
    };
    // Each row names a state other than the one before, starting from Walking, so every check
    // needs a real transition. Walking comes last for the same reason.
    for (Case c : {Case{&ActorAnimationHandler::IdleAnim, "Idle"}, Case{&ActorAnimationHandler::IdleCarryAnim, "IdleCarry"},
                   Case{&ActorAnimationHandler::IdleWaitingAnim, "IdleWaiting"},
                   Case{&ActorAnimationHandler::WalkingCarryAnim, "WalkingCarry"},
                   Case{&ActorAnimationHandler::TypingAnim, "Typing"}, Case{&ActorAnimationHandler::WaveAnim, "Wave"},
                   Case{&ActorAnimationHandler::WalkingAnim, "Walking"}}) {
        (actor->AnimHandler()->*c.op)();
        tw.Step();
        EXPECT_EQ(animator.currentStateName(), c.state);
    }
}
