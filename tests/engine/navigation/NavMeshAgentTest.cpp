/*
 * Tests the navigation components in a stepped world, where an agent's transform and its place in
 * the crowd have to stay in agreement. The fixture lays a floor, and tests add walls, a surface
 * and agents, usually in that order because a surface builds its mesh as it is added. Walks then
 * run through world steps until hasPath turns false. Many cases move, reparent, disable or
 * deactivate the object from outside and check that navigation follows the transform instead of
 * pulling it back.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSurface.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Moves its object a little every late update, the way a tween moves a
// parent after navigation has run.
class LateMover : public Behaviour {
public:
    Vector3 step{0.0f};
    int frames = 0;

protected:
    void LateUpdate() override {
        // Counts down its own moves, so a test can step further and watch the object at rest.
        if (frames <= 0) return;
        --frames;
        transform().SetPosition(transform().position() + step);
    }
};

class NavAgents : public ::testing::Test {
protected:
    TestWorld tw;

    void SetUp() override {
        auto& floor = tw.Create("Floor");
        // The floor is 0.1 thick, so its centre sits 0.05 down to bring the top to y = 0, the
        // height the tests use.
        floor.transform().SetPosition(Vector3(0.0f, -0.05f, 0.0f));
        auto& f = floor.AddComponent<NavMeshModifier>();
        f.size = Vector3(20.0f, 0.1f, 20.0f);
    }

    GameObject& Wall(const Vector3& at, const Vector3& size) {
        auto& wall = tw.Create("Wall");
        wall.transform().SetPosition(at);
        auto& m = wall.AddComponent<NavMeshModifier>();
        m.area = NavMeshArea::Obstacle;
        // This is the full size, unlike the half sizes that NavMeshSource takes: 2, 2, 12 reaches
        // 1 to each side in x and 6 in z.
        m.size = size;
        return wall;
    }

    // The mesh is there as soon as this returns, with no step needed. A wall made later is not in
    // it until Rebuild.
    NavMeshSurface& Surface() { return tw.Create("Navigation").AddComponent<NavMeshSurface>(); }

    NavMeshAgent& Agent(const Vector3& at, Transform* parent = nullptr) {
        auto& go = tw.Create("Agent", parent);
        // Placed before the component is added, so the agent joins the mesh at this point and not
        // at the origin.
        go.transform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>();
    }
};

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST_F(NavAgents, WalksAroundAnObstacleAndReportsArrival) {
    Wall(Vector3(0, 1, 0), Vector3(2, 2, 12));
    Surface();
    auto& agent = Agent(Vector3(-5, 0, 0));
    agent.stoppingDistance = 0.5f;
    ASSERT_TRUE(agent.SetDestination(Vector3(5, 0, 0)));
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    bool throughWall = false;
    bool arrived = tw.StepUntil([&] {
        Vector3 p = agent.transform().position();
        // Checks the wall's footprint on the way, since the end position alone would not show a
        // walk through it.
        throughWall = throughWall || (std::fabs(p.x) < 1.0f && std::fabs(p.z) < 6.0f);
        return !agent.hasPath();
    });
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(throughWall);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
    EXPECT_LE(Flat(agent.transform().position(), Vector3(5, 0, 0)), 0.5f);
    tw.Step(10);
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0);
}

TEST_F(NavAgents, FacesTheWayItWalks) {
    Surface();
    auto& agent = Agent(Vector3(0, 0, -5));
    agent.angularSpeed = 720.0f;
    ASSERT_TRUE(agent.SetDestination(Vector3(0, 0, 5)));
    // Turned away from its path on purpose. At 720 degrees a second the quarter turn takes an
    // eighth of a second.
    agent.transform().SetRotation(QuaternionFromEuler(Vector3(0, 90, 0)));  // facing +x
    tw.Step(30);
    EXPECT_NEAR(agent.transform().forward().z, 1.0f, 0.01f);
}

TEST_F(NavAgents, TwoAgentsCrossingDoNotOverlap) {
    Surface();
    auto& a = Agent(Vector3(-6, 0, 0));
    // Slightly off the other agent's line, so the two do not meet exactly head on.
    auto& b = Agent(Vector3(6, 0, 0.05f));
    a.SetDestination(Vector3(6, 0, 0));
    b.SetDestination(Vector3(-6, 0, 0));
    float closest = 100.0f;
    tw.StepUntil([&] {
        closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
        return !a.hasPath() && !b.hasPath();
    });
    EXPECT_GE(closest, a.radius + b.radius - 0.01f);
    EXPECT_LE(Flat(a.transform().position(), Vector3(6, 0, 0)), 0.05f);
}

TEST_F(NavAgents, SpeedWrittenMidWalkTakesEffect) {
    Surface();
    auto& agent = Agent(Vector3(-8, 0, 0));
    agent.acceleration = 100.0f;
    agent.SetDestination(Vector3(8, 0, 0));
    tw.Step(20);
    // 3.5 is the speed an agent has when nobody sets one.
    EXPECT_NEAR(glm::length(agent.velocity()), 3.5f, 0.1f);
    // A plain field write is enough; the agent picks it up during the following steps, in the
    // middle of its walk.
    agent.speed = 1.5f;
    tw.Step(5);
    EXPECT_NEAR(glm::length(agent.velocity()), 1.5f, 0.05f);
}

TEST_F(NavAgents, AParentMovedAfterNavigationCarriesTheAgent) {
    Surface();
    auto& parent = tw.Create("Carrier");
    auto& mover = parent.AddComponent<LateMover>();
    auto& agent = Agent(Vector3(0, 0, 0), &parent.transform());
    tw.Step();
    mover.step = Vector3(0.05f, 0.0f, 0.0f);
    mover.frames = 40;
    // The carrier moves in 40 of these steps, 40 * 0.05 = 2 in all, and the last five show that
    // the agent stays there.
    tw.Step(45);
    EXPECT_NEAR(agent.transform().position().x, 2.0f, 1e-3f);  // re-placed, not pulled back
    EXPECT_FALSE(agent.hasPath());

    // Walking while carried: the path survives every re-placement.
    ASSERT_TRUE(agent.SetDestination(Vector3(2, 0, 6)));
    // Carries the agent 0.02 a frame towards its goal, 0.6 in all. The goal is in world space and
    // does not move with the carrier.
    mover.step = Vector3(0.0f, 0.0f, 0.02f);
    mover.frames = 30;
    for (int i = 0; i < 30; ++i) {
        tw.Step();
        ASSERT_TRUE(agent.hasPath()) << i;
    }
    ASSERT_TRUE(tw.StepUntil([&] { return !agent.hasPath(); }));
    EXPECT_LE(Flat(agent.transform().position(), Vector3(2, 0, 6)), 0.05f);
}

TEST_F(NavAgents, ReparentingKeepingTheWorldPoseDoesNotMoveTheAgent) {
    Surface();
    auto& agent = Agent(Vector3(3, 0, 3));
    auto& holder = tw.Create("Holder");
    holder.transform().SetPosition(Vector3(-2, 0, 1));
    holder.transform().SetRotation(QuaternionFromEuler(Vector3(0, 45, 0)));
    tw.Step();
    // Keeping the world pose means the local pose has to change, as the holder is both shifted and
    // turned. An agent that took the local position for a world one would jump here.
    agent.transform().SetParent(&holder.transform(), true);
    tw.Step(5);
    EXPECT_LE(Flat(agent.transform().position(), Vector3(3, 0, 3)), 1e-3f);
    ASSERT_TRUE(agent.SetDestination(Vector3(-3, 0, -3)));
    ASSERT_TRUE(tw.StepUntil([&] { return !agent.hasPath(); }));
    EXPECT_LE(Flat(agent.transform().position(), Vector3(-3, 0, -3)), 0.05f);
}

TEST_F(NavAgents, DeactivatedAgentLeavesAndResumesFromItsTransform) {
    Surface();
    auto& agent = Agent(Vector3(-5, 0, 0));
    agent.SetDestination(Vector3(5, 0, 0));
    tw.Step(20);
    agent.gameObject().SetActive(false);
    // Leaving the mesh takes effect at once, without a step.
    EXPECT_FALSE(agent.isOnNavMesh());
    agent.transform().SetPosition(Vector3(0, 0, -6));
    tw.Step(5);
    agent.gameObject().SetActive(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    // The old destination is not taken up again after reactivation; the agent waits for a new one.
    EXPECT_FALSE(agent.hasPath());
    tw.Step(5);
    EXPECT_LE(Flat(agent.transform().position(), Vector3(0, 0, -6)), 1e-3f);
    ASSERT_TRUE(agent.SetDestination(Vector3(0, 0, 6)));
    // Measured from the new place: z from -6 to 6 is 12.
    EXPECT_NEAR(agent.remainingDistance(), 12.0f, 0.05f);
    ASSERT_TRUE(tw.StepUntil([&] { return !agent.hasPath(); }));
    EXPECT_LE(Flat(agent.transform().position(), Vector3(0, 0, 6)), 0.05f);
}

TEST_F(NavAgents, DisabledAgentCanBeMovedAndRejoinsThere) {
    Surface();
    auto& agent = Agent(Vector3(-5, 0, 0));
    agent.SetEnabled(false);
    agent.transform().SetPosition(Vector3(4, 0, 4));
    // Nothing is stepped between disabling and enabling, so the position has to be read on
    // enabling. From 4, 4 to 4, -4 is 8; from the old place it would be about 9.85.
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination(Vector3(4, 0, -4)));
    EXPECT_NEAR(agent.remainingDistance(), 8.0f, 0.05f);
}

TEST_F(NavAgents, PositionSetRightAfterCreationIsWhereItStarts) {
    Surface();
    auto& agent = Agent(Vector3(0, 0, 0));
    agent.transform().SetPosition(Vector3(-7, 0, 7));  // the way templates are placed
    ASSERT_TRUE(agent.SetDestination(Vector3(-7, 0, -7)));
    // 14 from the corner it was moved to; from the origin, where the component was added, it would
    // be about 9.9.
    EXPECT_NEAR(agent.remainingDistance(), 14.0f, 0.05f);
}

TEST_F(NavAgents, StoppedAgentHoldsStillAndGoesOn) {
    Surface();
    auto& agent = Agent(Vector3(-5, 0, 0));
    agent.SetDestination(Vector3(5, 0, 0));
    tw.Step(15);
    agent.SetIsStopped(true);
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
    Vector3 at = agent.transform().position();
    tw.Step(15);
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_TRUE(agent.isStopped());
    agent.SetIsStopped(false);
    // Arrives without a second SetDestination, so the path outlived the stop.
    ASSERT_TRUE(tw.StepUntil([&] { return !agent.hasPath(); }));
}

TEST_F(NavAgents, OffTheMeshIsRefusedWithAMessage) {
    Surface();
    auto& agent = Agent(Vector3(0, 0, 0));
    EXPECT_FALSE(agent.SetDestination(Vector3(60, 0, 60)));
    auto& lost = Agent(Vector3(80, 0, 80));
    // Finding no mesh nearby does not prevent the component from being created; the agent is just
    // not on the mesh, and its destinations are refused.
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_FALSE(lost.SetDestination(Vector3(0, 0, 0)));
    EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "NavMeshAgent on 'Agent': no navigation mesh near 80, 0, 80"));
    EXPECT_TRUE(tw.log().Contains(LogLevel::Warning, "SetDestination needs an active agent"));
    // Warping to a point on the mesh is a way in for an agent that could not join where it was
    // created.
    EXPECT_TRUE(lost.Warp(Vector3(1, 0, 1)));
    EXPECT_TRUE(lost.isOnNavMesh());
}

TEST_F(NavAgents, RebuildTakesNewObstaclesIn) {
    auto& surface = Surface();
    auto& agent = Agent(Vector3(-5, 0, 0));
    ASSERT_TRUE(agent.SetDestination(Vector3(5, 0, 0)));
    EXPECT_NEAR(agent.remainingDistance(), 10.0f, 0.05f);
    Wall(Vector3(0, 1, 0), Vector3(2, 2, 12));
    surface.Rebuild();
    EXPECT_TRUE(agent.hasPath());
    // The way round the wall is at least 7.2 + 2 + 7.2 = 16.4, against 10 before. Rebuild replans
    // running walks itself, as no step comes between.
    EXPECT_GT(agent.remainingDistance(), 12.0f);
}

TEST_F(NavAgents, AFailedRebuildIsReportedAndKeepsThePreviousMesh) {
    auto& surface = Surface();
    auto& agent = Agent(Vector3(-5, 0, 0));
    NavMesh* before = surface.mesh();
    ASSERT_NE(before, nullptr);
    // The surface's object has no children, so this collects no floor and the build must fail.
    surface.collectObjects = NavMeshCollect::Children;  // nothing walkable below it
    surface.Rebuild();
    EXPECT_TRUE(tw.log().Contains(LogLevel::Error,
                                  "NavMeshSurface on 'Navigation': no object is marked walkable; keeping the previous mesh"));
    EXPECT_EQ(surface.mesh(), before);
    // The agent is still on the old mesh and can plan there.
    EXPECT_TRUE(agent.SetDestination(Vector3(5, 0, 0)));
}

TEST_F(NavAgents, AnAgentMadeBeforeItsSurfaceJoinsOnceThereIsOne) {
    auto& agent = Agent(Vector3(-3, 0, 0));
    EXPECT_FALSE(agent.isOnNavMesh());
    Surface();
    tw.Step();
    EXPECT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(Vector3(3, 0, 0)));
    // Waiting for a surface is a normal state, not a fault, so nothing may be logged about it.
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0);
}

TEST_F(NavAgents, ComponentsAreKnownToSceneDataByName) {
    auto& go = tw.Create("FromData");
    for (const char* type : {"NavMeshModifier", "NavMeshAgent"}) EXPECT_NE(go.AddComponent(type), nullptr) << type;
    const TypeRecord* agent = TypeRegistry::Find("NavMeshAgent");
    ASSERT_NE(agent, nullptr);
    // Scene data refers to these fields by name, so renaming one breaks the lookup.
    for (const char* field : {"speed", "angularSpeed", "acceleration", "stoppingDistance", "avoidancePriority"})
        EXPECT_NE(agent->FindField(field), nullptr) << field;
    const TypeRecord* surface = TypeRegistry::Find("NavMeshSurface");
    ASSERT_NE(surface, nullptr);
    EXPECT_NE(surface->FindOperation("Rebuild"), nullptr);
}
