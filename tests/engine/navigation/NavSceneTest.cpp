// Agents across scenes and activations: a cargo level whose floor overlaps the
// shop's is loaded over it while the shop is deactivated, and the shop's
// characters walk again when it comes back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Sets off for `target` whenever its object becomes active, the way an actor
// restarts its walk when the shop returns.
class WalkOnEnable : public Behaviour {
public:
    Vector3 target{0.0f};
    bool accepted = false;

protected:
    void OnEnable() override { accepted = GetComponent<NavMeshAgent>()->SetDestination(target); }
};

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool Arrived(const NavMeshAgent& agent) {
    return !agent.pathPending() && !agent.hasPath() && agent.remainingDistance() <= agent.stoppingDistance;
}

class NavScenes : public ::testing::Test {
protected:
    TestWorld tw;

    SceneManager& Scenes() { return tw.world().GetSystem<SceneManager>(); }

    // A surface baked from a square floor below it, `size` units a side.
    NavMeshSurface& Surface(Transform* parent, float size) {
        auto& go = tw.Create("Navigation", parent);
        go.SetActive(false);  // it bakes when enabled: the floor must be there
        auto& s = go.AddComponent<NavMeshSurface>();
        s.collectObjects = NavMeshCollect::Children;
        auto& floor = tw.Create("Floor", &go.transform());
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<NavMeshModifier>().size = Vector3(size, 1, size);
        go.SetActive(true);
        return s;
    }

    // A character whose walk starts in its enable; `walkerFirst` puts that
    // behaviour before the agent on the object.
    NavMeshAgent& Customer(Transform* parent, const Vector3& at, const Vector3& target, bool walkerFirst = false) {
        auto& go = tw.Create("Customer", parent);
        go.transform().SetPosition(at);
        go.SetActive(false);
        if (walkerFirst) go.AddComponent<WalkOnEnable>().target = target;
        auto& agent = go.AddComponent<NavMeshAgent>();
        agent.stoppingDistance = 0.2f;
        if (!walkerFirst) go.AddComponent<WalkOnEnable>().target = target;
        go.SetActive(true);
        return agent;
    }
};

}  // namespace

TEST_F(NavScenes, AWalkSetBeforeTheSurfaceEnablesStartsWhenItIsReady) {
    for (bool walkerFirst : {false, true}) {
        SCOPED_TRACE(walkerFirst ? "walk set before the agent's own enable" : "walk set after the agent's enable");
        auto& root = tw.Create("Shop");
        root.SetActive(false);
        auto& nav = Surface(&root.transform(), 20);
        // The character lies before the surface: its enable runs first.
        NavMeshAgent& agent = Customer(&root.transform(), Vector3(-6, 0, -6), Vector3(6, 0, 6), walkerFirst);
        nav.transform().SetSiblingIndex(1);
        root.SetActive(true);
        EXPECT_TRUE(agent.GetComponent<WalkOnEnable>()->accepted);
        EXPECT_TRUE(agent.pathPending());
        EXPECT_FALSE(Arrived(agent));  // a walk that waits has not arrived
        ASSERT_TRUE(tw.StepUntil([&] { return Arrived(agent); }, 600));
        EXPECT_LE(Flat(agent.transform().position(), Vector3(6, 0, 6)), 0.2f + 1e-3f);
        DestroyImmediate(&root);
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0);
}

TEST_F(NavScenes, AfterATripAgentsWalkOnTheirOwnSceneOnly) {
    // The level's floor lies over the shop's, so its mesh would take the
    // shop's characters if they were allowed onto any scene's surface.
    for (bool agentsFirst : {true, false}) {
        SCOPED_TRACE(agentsFirst ? "agents enabled before their surface" : "surface enabled before the agents");
        Scene& shopScene = Scenes().CreateScene(agentsFirst ? "ShopA" : "ShopB");
        Scenes().SetActiveScene(&shopScene);
        auto& shop = tw.Create("Shop");
        shop.SetActive(false);
        auto& nav = Surface(&shop.transform(), 20);
        std::vector<NavMeshAgent*> customers;
        for (int i = 0; i < 4; ++i)
            customers.push_back(
                &Customer(&shop.transform(), Vector3(-6.0f + 4.0f * i, 0, -6), Vector3(-6.0f + 4.0f * i, 0, 6)));
        if (agentsFirst) nav.transform().SetSiblingIndex(static_cast<int>(shop.transform().children().size()) - 1);
        shop.SetActive(true);
        ASSERT_TRUE(tw.StepUntil([&] { return Arrived(*customers.back()); }, 600));

        // The trip: the level is loaded over the shop, which is put away.
        Scene& levelScene = Scenes().CreateScene("Level");
        Scenes().SetActiveScene(&levelScene);
        Surface(&tw.Create("Level").transform(), 30);
        shop.SetActive(false);
        tw.Step(10);

        // Back: the shop wakes while the level is still loaded, then the level
        // goes. Every character walks again, on the shop's floor.
        for (auto* c : customers)
            c->GetComponent<WalkOnEnable>()->target = c->transform().position() - Vector3(0, 0, 10);
        shop.SetActive(true);
        Scenes().SetActiveScene(&shopScene);
        Scenes().UnloadSceneAsync(&levelScene);
        tw.Step(3);
        for (auto* c : customers) {
            EXPECT_TRUE(c->GetComponent<WalkOnEnable>()->accepted);
            EXPECT_TRUE(c->isOnNavMesh());
        }
        ASSERT_TRUE(tw.StepUntil([&] {
            return std::all_of(customers.begin(), customers.end(), [](NavMeshAgent* c) { return Arrived(*c); });
        }, 600));
        for (auto* c : customers) EXPECT_NEAR(c->transform().position().z, -4.0f, 0.2f + 1e-3f);
        Scenes().UnloadSceneAsync(&shopScene);
        tw.Step(2);
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0);
}

TEST_F(NavScenes, AnAgentInASceneWithoutASurfaceWaitsInsteadOfBorrowingOne) {
    Surface(&tw.Create("Here").transform(), 20);
    Scene& other = Scenes().CreateScene("Other");
    Scenes().SetActiveScene(&other);
    NavMeshAgent& agent = Customer(nullptr, Vector3(0, 0, 0), Vector3(5, 0, 0));
    tw.Step(5);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.pathPending());
    EXPECT_EQ(agent.transform().position(), Vector3(0, 0, 0));

    // Its own scene gets a surface: the kept walk starts.
    Surface(&tw.Create("There").transform(), 20);
    ASSERT_TRUE(tw.StepUntil([&] { return Arrived(agent); }, 300));
    EXPECT_LE(Flat(agent.transform().position(), Vector3(5, 0, 0)), 0.2f + 1e-3f);
}

TEST_F(NavScenes, AKeptWalkCancelledBeforeTheSurfaceIsReadyNeverStarts) {
    auto& root = tw.Create("Shop");
    root.SetActive(false);
    NavMeshAgent& agent = Customer(&root.transform(), Vector3(-6, 0, -6), Vector3(6, 0, 6));
    Surface(&root.transform(), 20);
    NavMeshSurface* surface = root.GetComponentInChildren<NavMeshSurface>(true);
    surface->gameObject().SetActive(false);  // the shop's floor comes later
    root.SetActive(true);
    ASSERT_TRUE(agent.pathPending());
    agent.ResetPath();
    EXPECT_FALSE(agent.pathPending());
    surface->gameObject().SetActive(true);
    tw.Step(30);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LE(Flat(agent.transform().position(), Vector3(-6, 0, -6)), 1e-3f);
}
