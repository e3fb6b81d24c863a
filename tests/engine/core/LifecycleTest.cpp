/*
 * Pins down the order in which components wake, enable, start, update, disable and die. Probes
 * write each callback to a shared journal, and the tests compare it with the exact expected
 * sequence. Waking happens inside AddComponent or SetActive, while Start and Update wait for a
 * step of the world. The remaining tests cover component lookup, the scene that new objects join,
 * and frame and fixed-step time.
 */
#include "engine/scene/Instantiate.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using coretest::Journal;
using coretest::Probe;
using testing::ElementsAre;
using testing_support::TestWorld;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { coretest::UseTestContent(); }
    TestWorld tw;
};

// Adding to an active object runs Awake and OnEnable before AddComponent returns, so the object is
// switched off around the add.
Probe& AddProbe(engine::GameObject& go, const std::string& label) {
    go.SetActive(false);  // so the label is set before wake-up
    auto& p = go.AddComponent<Probe>();
    p.label = label;
    go.SetActive(true);
    return p;
}

TEST_F(Lifecycle, AddingToAnActiveObjectWakesBeforeReturningAndStartsNextFrame) {
    auto& go = tw.Create("P");
    go.AddComponent<Probe>();
    // No label was set, and the entries carry the object's name.
    EXPECT_THAT(Journal(), ElementsAre("P.Awake", "P.OnEnable"));
    tw.Step();
    EXPECT_THAT(Journal(), ElementsAre("P.Awake", "P.OnEnable", "P.Start", "P.Update"));
}

TEST_F(Lifecycle, InitRightAfterInstantiateRunsBeforeTheFirstFrame) {
    auto& original = tw.Create("T");
    // Keeps the original asleep, so the journal holds the copy's entries only. The copy starts out
    // inactive too and needs its own SetActive.
    original.SetActive(false);
    original.AddComponent<Probe>().label = "T";
    auto& copy = engine::Instantiate(original);
    copy.SetActive(true);
    copy.GetComponent<Probe>()->Note("Init");
    tw.Step();
    EXPECT_THAT(Journal(), ElementsAre("T.Awake", "T.OnEnable", "T.Init", "T.Start", "T.Update"));
}

TEST_F(Lifecycle, DeactivationDisablesAndObjectReadsInactiveInsideDisable) {
    struct Watcher : engine::Behaviour {
        // Starts as true so that false afterwards proves OnDisable ran and already saw the object
        // as inactive.
        bool seenActive = true;
        void OnDisable() override { seenActive = gameObject().activeInHierarchy(); }
    };
    auto& parent = tw.Create("Parent");
    auto& child = tw.Create("Child", &parent.transform());
    auto& w = child.AddComponent<Watcher>();
    parent.SetActive(false);
    EXPECT_FALSE(w.seenActive);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched; it is inactive only through its parent.
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(Lifecycle, WakeUpWaitsForFirstActivation) {
    auto& go = tw.Create("Q");
    go.SetActive(false);
    auto& p = go.AddComponent<Probe>();
    p.label = "Q";
    tw.Step();
    EXPECT_TRUE(Journal().empty());
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    // Awake comes once, at the first activation, while OnEnable and OnDisable follow every switch.
    // No Start appears because no frame runs after the activation.
    EXPECT_THAT(Journal(), ElementsAre("Q.Awake", "Q.OnEnable", "Q.OnDisable", "Q.OnEnable"));
}

TEST_F(Lifecycle, DisabledBehaviourWakesButIsNotEnabledOrStarted) {
    auto& go = tw.Create("D");
    go.SetActive(false);
    auto& p = go.AddComponent<Probe>();
    p.SetEnabled(false);
    go.SetActive(true);
    tw.Step(2);
    // Awake depends on the object being active and not on the behaviour being enabled; OnEnable,
    // Start and Update need both.
    EXPECT_THAT(Journal(), ElementsAre("D.Awake"));
    p.SetEnabled(true);
    tw.Step();
    EXPECT_THAT(Journal(), ElementsAre("D.Awake", "D.OnEnable", "D.Start", "D.Update"));
}

TEST_F(Lifecycle, DestroyIsDeferredDisablesFirstAndEmptiesHandles) {
    auto& go = tw.Create("X");
    auto& p = go.AddComponent<Probe>();
    engine::Ref<Probe> ref(&p);
    tw.Step();
    // Drops the wake-up and first frame, leaving only what destruction writes.
    Journal().clear();
    engine::Destroy(&go);
    EXPECT_TRUE(ref);  // still valid until the end of the frame
    tw.Step();
    EXPECT_FALSE(ref);
    // Pending destruction skips the frame's update.
    EXPECT_THAT(Journal(), ElementsAre("X.OnDisable", "X.OnDestroy"));
}

TEST_F(Lifecycle, DestroyedDuringWakeUpNeverGetsAFirstFrame) {
    auto& go = tw.Create("W");
    go.SetActive(false);
    go.AddComponent<Probe>().destroySelfInAwake = true;
    go.SetActive(true);
    tw.Step(2);
    // Destruction is deferred even from inside Awake, so OnEnable still runs and is paired with
    // OnDisable. Start and Update never come, although two frames pass.
    EXPECT_THAT(Journal(), ElementsAre("W.Awake", "W.OnEnable", "W.OnDisable", "W.OnDestroy"));
}

TEST_F(Lifecycle, DelayedDestroyUsesGameTime) {
    auto& go = tw.Create("Later");
    engine::Ref<engine::GameObject> ref(&go);
    engine::Destroy(&go, 0.5f);
    tw.StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    // 0.4 s and 0.2 s make 0.6 s, past the 0.5 s delay.
    tw.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ChildrenAreDestroyedWithTheirParent) {
    auto& parent = tw.Create("Parent");
    auto& child = tw.Create("Child", &parent.transform());
    engine::Ref<engine::GameObject> c(&child);
    engine::Destroy(&parent);
    tw.Step();
    EXPECT_FALSE(c);
    // Counts every object in the world, so the child must be freed and not merely detached.
    EXPECT_EQ(tw.world().objectCount(), 0);
}

TEST_F(Lifecycle, ExecutionOrderThenCreationOrder) {
    auto& a = tw.Create("a");
    AddProbe(a, "late1");
    auto& b = tw.Create("b");
    b.SetActive(false);
    // Created between the two plain probes but expected before both, so its place can only come
    // from its execution order; late1 and late2 then keep their creation order. All Starts come
    // before the first Update.
    b.AddComponent<coretest::EarlyProbe>().label = "early";
    b.SetActive(true);
    auto& c = tw.Create("c");
    AddProbe(c, "late2");
    Journal().clear();
    tw.Step();
    EXPECT_THAT(Journal(), ElementsAre("early.Start", "late1.Start", "late2.Start", "early.Update", "late1.Update",
                                       "late2.Update"));
}

TEST_F(Lifecycle, ComponentsCreatedDuringTheFirstFramePassStartNextFrame) {
    struct Spawner : engine::Behaviour {
        // Runs inside the pass that calls Start. The new probe wakes at once, but its own Start
        // and Update must wait for the next frame.
        void Start() override {
            auto& go = engine::GameObject::Create("Spawned");
            go.AddComponent<Probe>();
        }
    };
    tw.Create("S").AddComponent<Spawner>();
    tw.Step();
    EXPECT_THAT(Journal(), ElementsAre("Spawned.Awake", "Spawned.OnEnable"));
    tw.Step();
    EXPECT_THAT(Journal(), ElementsAre("Spawned.Awake", "Spawned.OnEnable", "Spawned.Start", "Spawned.Update"));
}

TEST_F(Lifecycle, RequiredComponentsAreAddedFirst) {
    auto& go = tw.Create("R");
    go.AddComponent<coretest::NeedsProbe>();
    // The required probe sits ahead of the component that asked for it, so it already exists when
    // the requirer is added.
    ASSERT_EQ(go.components().size(), 3u);  // transform, probe, the requirer
    EXPECT_NE(dynamic_cast<Probe*>(go.components()[1].get()), nullptr);
}

TEST_F(Lifecycle, LookupsAcrossTheHierarchy) {
    auto& root = tw.Create("Root");
    auto& mid = tw.Create("Mid", &root.transform());
    auto& leaf = tw.Create("Leaf", &mid.transform());
    auto& p = leaf.AddComponent<Probe>();
    mid.AddComponent<coretest::EarlyProbe>();
    EXPECT_EQ(root.GetComponentInChildren<coretest::EarlyProbe>(), mid.GetComponent<coretest::EarlyProbe>());
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 2u);  // derived types count
    EXPECT_EQ(leaf.GetComponentInParent<coretest::EarlyProbe>(), mid.GetComponent<coretest::EarlyProbe>());
    // Switching mid off hides leaf as well. Lookups skip inactive objects unless given true, which
    // is why the same searches give nothing and then both probes again.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    // The search meets mid before leaf, so the nearer EarlyProbe is returned as a Probe.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), mid.GetComponent<coretest::EarlyProbe>());
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), nullptr);
    mid.SetActive(true);
    EXPECT_EQ(engine::FindObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(p.TypeName(), "Probe");
    EXPECT_EQ(mid.GetComponent<Probe>()->TypeName(), "EarlyProbe");
}

TEST_F(Lifecycle, NewRootObjectsJoinTheSceneOfTheRunningComponent) {
    struct Maker : engine::Behaviour {
        engine::Scene* madeIn = nullptr;
        void Update() override {
            // Creates one object on the first Update only; later frames keep the recorded scene.
            if (!madeIn) madeIn = engine::GameObject::Create("Made").scene();
        }
    };
    engine::Scene* level = tw.LoadScene("Other", engine::LoadSceneMode::Additive);
    ASSERT_NE(level, nullptr);
    engine::Scene* active = tw.world().GetSystem<engine::SceneManager>().GetActiveScene();
    ASSERT_NE(active, level);
    // The object O comes with the additively loaded scene, so its component runs in a scene that
    // is not the active one.
    auto* host = engine::FindGameObject("O");
    auto& maker = host->AddComponent<Maker>();
    tw.Step();
    EXPECT_EQ(maker.madeIn, level);
    // With no component running, the new object falls back to the active scene.
    EXPECT_EQ(engine::GameObject::Create("Outside").scene(), active);
}

TEST_F(Lifecycle, TimeScaleAndMaximumDelta) {
    engine::Time::SetTimeScale(0.5f);
    tw.world().Step(0.1f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
    engine::Time::SetTimeScale(1.0f);
    tw.world().Step(2.0f);
    // A 2 s frame is cut to the largest allowed delta, a third of a second, so a long stall does
    // not reach the game as one huge step.
    EXPECT_NEAR(engine::Time::deltaTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_EQ(engine::Time::frameCount(), 2);
}

TEST_F(Lifecycle, FixedStepsFollowGameTime) {
    struct Stepper : engine::Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& s = tw.Create("F").AddComponent<Stepper>();
    tw.Step();  // first frame: Start runs before physics, so this frame steps too
    // The fixed step is 0.02 s: 0.05 s holds two steps and leaves 0.01 s, which the next 0.01 s
    // frame completes to a fourth step.
    tw.world().Step(0.05f);  // two more steps, 0.01 s carried
    EXPECT_EQ(s.steps, 1 + 2);
    tw.world().Step(0.01f);
    EXPECT_EQ(s.steps, 4);
}

}  // namespace
