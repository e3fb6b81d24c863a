/*
 * Follows an actor through walks from Move to the arrival callback, and through picking up and
 * putting down a crate. Move starts nothing at once: the walk begins at the end of the frame,
 * fires a walking trigger, and on arrival fires an idle trigger, calls back and turns the actor to
 * the target's facing. The tests step the world between these stages and read the recorded
 * triggers, the arrival count and the agent. One test builds a MoveState directly to check its
 * arrival rule apart from a running walk.
 */
#include "tests/shop/actors/ActorFixture.h"

#include "engine/tween/Tweens.h"
#include "shop/actors/MoveState.h"

using namespace actor_tests;

namespace {

class Walks : public ActorFixture {
protected:
    Recording<ActorBase>* actor = nullptr;
    int arrivals = 0;
    // Starts away from zero, so a check for rest cannot pass unless the callback has written a
    // value.
    engine::Vector3 velocityAtArrival{1.0f};

    void SetUp() override {
        ActorFixture::SetUp();
        actor = &MakeActor<Recording<ActorBase>>({-4.0f, 0.0f, 0.0f});
        tw.Step();
    }
    // The velocity is read inside the callback, because a reading after the step could not show
    // that the agent had already stopped when it was called.
    void CountArrival() {
        ++arrivals;
        velocityAtArrival = actor->Agent()->velocity();
    }
    bool Arrived() const { return arrivals > 0; }
};

}  // namespace

TEST_F(Walks, ArrivesAtRestCallsBackOnceAndTurnsToTheTarget) {
    engine::Transform& target = Point("Target", {4.0f, 0.0f, 1.0f}, 90.0f);
    actor->Move(&target, [this] { CountArrival(); });
    EXPECT_TRUE(actor->triggers.empty()) << "a walk starts at the end of the frame";
    tw.Step();
    ASSERT_EQ(actor->triggers, std::vector<int>{Id("Walking")});
    ASSERT_TRUE(tw.StepUntil([&] { return Arrived(); }, 600));
    EXPECT_EQ(velocityAtArrival, engine::Vector3(0.0f)) << "the callback comes once the agent has stopped";
    EXPECT_LE(Flat(actor->transform().position(), target.position()), 0.3f);
    EXPECT_EQ(actor->Last(), Id("Idle"));
    EXPECT_TRUE(actor->Agent()->isStopped());
    // The turn goes on after the callback, so the facing is checked after a further wait, which
    // would also expose a second arrival or idle trigger.
    tw.StepSeconds(0.4f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(actor->transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_EQ(actor->Count(Id("Idle")), 1);
}

// The carry variant is chosen when the walk starts and kept until it ends, so both triggers are
// the carry ones although the crate is gone by the time of arrival.
TEST_F(Walks, ACarriedCrateChoosesTheCarryTriggersForTheWholeWalk) {
    auto& crate = tw.Create("Crate");
    actor->PickupContainer(&crate.transform());
    engine::Transform& target = Point("Target", {0.0f, 0.0f, 0.0f});
    actor->Move(&target, [this] { CountArrival(); });
    // The walk has to be under way before the crate is dropped, or the drop would come before the
    // triggers are chosen.
    tw.Step(3);
    // Putting the crate down during the walk does not change its idle.
    actor->DropContainer(&target);
    EXPECT_FALSE(actor->IsCarrying());
    ASSERT_TRUE(tw.StepUntil([&] { return Arrived(); }, 600));
    EXPECT_EQ(actor->triggers, (std::vector<int>{Id("WalkingCarry"), Id("IdleCarry")}));
}

TEST_F(Walks, AWalkStartedFromTheCallbackCutsTheArrivalTurn) {
    engine::Transform& first = Point("First", {-2.0f, 0.0f, 0.0f}, 180.0f);
    engine::Transform& second = Point("Second", {2.0f, 0.0f, 0.0f});
    actor->Move(&first, [this, &second] {
        CountArrival();
        // This Move also waits for the end of a frame, which leaves the turn toward the first
        // target running when StepUntil returns; the next step starts the second walk and stops
        // the turn.
        actor->Move(&second, [this] { CountArrival(); });
    });
    ASSERT_TRUE(tw.StepUntil([&] { return Arrived(); }, 600));
    EXPECT_TRUE(engine::Tweens::IsTweening(actor->transform())) << "turning toward the first target";
    tw.Step();
    EXPECT_FALSE(engine::Tweens::IsTweening(actor->transform())) << "the next walk killed the turn";
    ASSERT_TRUE(tw.StepUntil([&] { return arrivals == 2; }, 600));
    EXPECT_EQ(actor->triggers, (std::vector<int>{Id("Walking"), Id("Idle"), Id("Walking"), Id("Idle")}));
    EXPECT_LE(Flat(actor->transform().position(), second.position()), 0.3f);
}

// Deactivation ends the walk without its callback, and reactivation alone does not bring it back.
// ShopActive restarts it toward the same target with the same callback, which then runs once.
TEST_F(Walks, AWalkCutByDeactivationRestartsOnResumeAndCallsBackOnce) {
    engine::Transform& target = Point("Target", {4.0f, 0.0f, 0.0f});
    actor->Move(&target, [this] { CountArrival(); });
    tw.Step(10);
    const engine::Vector3 halfway = actor->transform().position();
    actor->gameObject().SetActive(false);
    tw.Step(5);
    actor->gameObject().SetActive(true);
    tw.Step(20);
    EXPECT_EQ(arrivals, 0) << "an ended walk never calls back";
    EXPECT_LE(Flat(actor->transform().position(), halfway), 0.05f) << "and stays ended until the shop resumes";

    Events::ShopEvents::ShopActive();
    ASSERT_TRUE(tw.StepUntil([&] { return Arrived(); }, 600));
    // Extra frames after the arrival give a repeated callback time to show up in the count.
    tw.Step(20);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LE(Flat(actor->transform().position(), target.position()), 0.3f);
}

// A null target leaves the actor without a state, and the callback is dropped rather than called
// at once.
TEST_F(Walks, AMissingTargetIsIgnored) {
    actor->Move(nullptr, [this] { CountArrival(); });
    tw.Step(5);
    EXPECT_EQ(actor->CurrentState(), nullptr);
    EXPECT_EQ(arrivals, 0);
}

TEST_F(Walks, AnAgentWithoutAPathHasArrivedOnceWithinItsStoppingDistance) {
    // This state is never handed to the actor, so nothing but the calls below moves the agent.
    MoveState walk(actor, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false, nullptr);
    engine::NavMeshAgent& agent = *actor->Agent();
    EXPECT_TRUE(walk.IsDestinationReached()) << "no path and nothing left to walk";
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(walk.IsDestinationReached());
    // The agent starts at x = -4 and heads for 5, about 9 units away, so 100 puts it within range
    // from the start. That alone must not count as arrival while it has a path and is moving.
    agent.stoppingDistance = 100.0f;
    tw.Step(3);
    // Within the stopping distance but with a path and still moving.
    if (agent.hasPath()) {
        EXPECT_NE(agent.velocity(), engine::Vector3(0.0f));
        EXPECT_FALSE(walk.IsDestinationReached());
    }
    // Without a path the distance left no longer matters: the agent has arrived although it stands
    // well short of x = 5.
    agent.ResetPath();
    EXPECT_TRUE(walk.IsDestinationReached());
}

TEST_F(Walks, CratesAreTakenAtTheAnchorAndPutDownAtTheDropPoint) {
    auto& crate = tw.Create("Crate");
    // Position, scale and rotation are all set away from their defaults, so the checks below can
    // tell that the pickup resets them. Scale and rotation change at once, while the position
    // slides to the anchor.
    crate.transform().SetPosition({3.0f, 0.0f, 3.0f});
    crate.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    crate.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    actor->PickupContainer(&crate.transform());
    EXPECT_TRUE(actor->IsCarrying());
    EXPECT_EQ(crate.transform().parent(), actor->DummyContainerPosition());
    EXPECT_EQ(crate.transform().localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(crate.transform().localRotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_GT(glm::length(crate.transform().localPosition()), 1.0f) << "it slides in";
    tw.StepSeconds(0.3f);
    EXPECT_LE(glm::length(crate.transform().localPosition()), 1e-4f);
    EXPECT_FALSE(actor->DummyContainerPosition()->GetComponent<engine::MeshRenderer>()->enabled())
        << "the placeholder crate is hidden";

    engine::Transform& drop = Point("Drop", {1.0f, 0.0f, -2.0f});
    actor->DropContainer(&drop);
    EXPECT_FALSE(actor->IsCarrying());
    EXPECT_EQ(actor->CurrentContainer(), nullptr);
    EXPECT_EQ(crate.transform().parent(), &drop);

    // A crate that is gone: only the flags change.
    engine::Ref<engine::Transform> gone(&crate.transform());
    // The Ref is taken first and a frame passes after Destroy, so the pickup below is given what
    // the Ref yields for a destroyed crate.
    engine::Destroy(&crate);
    tw.Step();
    actor->PickupContainer(gone.get());
    EXPECT_TRUE(actor->IsCarrying());
}
