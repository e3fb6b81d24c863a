// The way the shop's characters use agents: a walk started at the end of a
// frame and polled at the end of every frame, and parents moved by tweens.
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/tween/TransformTweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A walk as a state routine does it: un-stop, set the destination, then
// wait at the end of each frame until arrived (or stopped), then stop.
class Walker : public Behaviour {
public:
    // Read by the routine at the end of the frame in which it starts, not when Go is called.
    Vector3 target{0.0f};
    // Counts finished walks, including one that ends because the agent was stopped.
    int arrivals = 0;
    // Counts the polls that found the walk unfinished, so it stays zero when the walker is already
    // there.
    int framesWalked = 0;

    void Go() { StartRoutine(Walk(this)); }

    // The pending check comes first because a path still being worked out has no distance to judge
    // by. Being within the stopping distance is not enough either: the agent must have dropped its
    // path or come to a full halt.
    bool Reached() const {
        NavMeshAgent* agent = GetComponent<NavMeshAgent>();
        if (agent->pathPending()) return false;
        if (agent->remainingDistance() > agent->stoppingDistance) return false;
        if (!agent->hasPath()) return true;
        Vector3 v = agent->velocity();
        return glm::dot(v, v) == 0.0f;
    }

private:
    static Routine Walk(Walker* self) {
        co_await WaitForEndOfFrame();
        NavMeshAgent* agent = self->GetComponent<NavMeshAgent>();
        // The previous walk left the agent stopped. Without this the loop below would see
        // isStopped and count an arrival without a step taken.
        agent->SetIsStopped(false);
        agent->SetDestination(self->target);
        // Tested before the first wait, so a walk that is already complete ends in the same frame.
        while (!(self->Reached() || agent->isStopped())) {
            ++self->framesWalked;
            co_await WaitForEndOfFrame();
        }
        ++self->arrivals;
        agent->SetIsStopped(true);
    }
};

class NavWalks : public ::testing::Test {
protected:
    TestWorld tw;

    // The floor slab is 1 thick and centred at -0.5, which puts its top at y = 0. The desk blocks
    // x -4 to 4 and z -0.5 to 0.5. The surface is added last because it bakes when enabled and
    // needs both in place.
    void SetUp() override {
        auto& floor = tw.Create("Floor");
        floor.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<NavMeshModifier>().size = Vector3(30.0f, 1.0f, 30.0f);
        auto& desk = tw.Create("Desk");
        desk.transform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
        auto& m = desk.AddComponent<NavMeshModifier>();
        m.area = NavMeshArea::Obstacle;
        m.size = Vector3(8.0f, 1.0f, 1.0f);
        tw.Create("Navigation").AddComponent<NavMeshSurface>();
    }

    Walker& Character(const Vector3& at, Transform* parent = nullptr) {
        auto& go = tw.Create("Customer", parent);
        // Placed before the agent is added, so the agent is first enabled at its starting spot.
        go.transform().SetPosition(at);
        auto& agent = go.AddComponent<NavMeshAgent>();
        agent.speed = 15.0f;  // the shop's base walking speed
        agent.acceleration = 30.0f;
        agent.stoppingDistance = 0.2f;
        return go.AddComponent<Walker>();
    }
};

}  // namespace

TEST_F(NavWalks, AWalkPolledAtTheEndOfEachFrameArrivesOnce) {
    Walker& w = Character(Vector3(0, 0, -6));
    w.target = Vector3(0, 0, 6);  // behind the desk
    w.Go();
    ASSERT_TRUE(tw.StepUntil([&] { return w.arrivals > 0; }, 300));
    // Further steps after the arrival would show a second count or an agent that drifts on.
    tw.Step(30);
    EXPECT_EQ(w.arrivals, 1);
    NavMeshAgent* agent = w.GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->isStopped());
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));
    Vector3 p = w.transform().position();
    EXPECT_LE(std::hypot(p.x, p.z - 6.0f), 0.2f + 1e-4f);
    EXPECT_GT(w.framesWalked, 10);
}

TEST_F(NavWalks, AWalkToWhereItStandsEndsAtOnce) {
    Walker& w = Character(Vector3(5, 0, 5));
    tw.Step();
    // The target is 0.1 away, inside the stopping distance of 0.2, so the first poll already
    // succeeds and one step covers the whole routine.
    w.target = Vector3(5.1f, 0, 5);
    w.Go();
    tw.Step();
    EXPECT_EQ(w.arrivals, 1);
    EXPECT_EQ(w.framesWalked, 0);
}

TEST_F(NavWalks, AnAgentOnATweenedParentIsRePlaced) {
    auto& carrier = tw.Create("Carrier");
    Walker& w = Character(Vector3(-8, 0, -8), &carrier.transform());
    tw.Step();
    TransformTweens::Move(carrier.transform(), Vector3(3, 0, 0), 1.0f);
    // Runs past the one-second tween, so the carrier has moved its full 3 and the idle agent
    // stands at -8 + 3 = -5.
    tw.StepSeconds(1.2f);
    Vector3 p = w.transform().position();
    EXPECT_NEAR(p.x, -5.0f, 1e-3f);
    EXPECT_NEAR(p.z, -8.0f, 1e-3f);

    // Walking while the parent is tweened sideways: the walk still ends there.
    w.GetComponent<NavMeshAgent>()->speed = 3.0f;
    w.target = Vector3(-5, 0, 8);
    w.Go();
    // The walk is about 16 units at 3 a second, over 5 seconds, so it outlasts this half-second
    // tween and has to make up for the push.
    TransformTweens::Move(carrier.transform(), Vector3(3, 0, 1), 0.5f);
    ASSERT_TRUE(tw.StepUntil([&] { return w.arrivals > 0; }, 600));
    p = w.transform().position();
    EXPECT_LE(std::hypot(p.x + 5.0f, p.z - 8.0f), 0.2f + 1e-3f);
}

TEST_F(NavWalks, DeactivatedMidWalkAndWalkedAgainArrives) {
    Walker& w = Character(Vector3(-10, 0, -6));
    // Slow enough that a walk of over 23 units is still under way when the object is deactivated.
    w.GetComponent<NavMeshAgent>()->speed = 3.0f;
    w.target = Vector3(10, 0, 6);
    w.Go();
    tw.Step(20);
    Vector3 stoppedAt = w.transform().position();
    w.gameObject().SetActive(false);  // ends its routines too
    tw.Step(10);
    w.gameObject().SetActive(true);
    EXPECT_LE(std::hypot(w.transform().position().x - stoppedAt.x, w.transform().position().z - stoppedAt.z), 1e-3f);
    // The first routine ended with the deactivation, before it could count an arrival, so a new
    // one is needed and the final count is 1.
    w.Go();
    ASSERT_TRUE(tw.StepUntil([&] { return w.arrivals > 0; }, 1000));
    EXPECT_EQ(w.arrivals, 1);
}
