/*
 * Follows content from its files to live objects: the order of waking, the reading of fields and
 * references, template copies, failed and held loads, additive scenes and shared assets. Each test
 * loads from the test content folder, moves time on with Step, and then looks at the objects, the
 * probes' journal or the captured log. Loads and unloads started with the Async calls finish
 * inside Step, so their results can't be read straight after the call.
 */
#include "engine/scene/Instantiate.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using coretest::Journal;
using coretest::Probe;
using engine::LogLevel;
using testing::ElementsAre;
using testing_support::TestWorld;

namespace {

class Scenes : public ::testing::Test {
protected:
    // The member tw is already built when this runs, so content must not be loaded before the test
    // body.
    void SetUp() override { coretest::UseTestContent(); }
    TestWorld tw;

    // Gives null both for a missing object and for one without a Probe, so tests check the result
    // before they use it.
    Probe* ProbeOn(const std::string& name) {
        auto* go = engine::FindGameObject(name);
        return go ? go->GetComponent<Probe>() : nullptr;
    }
};

TEST_F(Scenes, AWholeSceneWakesBeforeAnyFirstFrame) {
    auto op = tw.world().GetSystem<engine::SceneManager>().LoadSceneAsync("Level");
    tw.Step(2);  // parsed, then activated
    ASSERT_TRUE(op->isDone());
    // Each probe gets Awake and OnEnable back to back, and no Start may appear among them.
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable",
                                       "Crate.Awake", "Crate.OnEnable", "Lid.Awake", "Lid.OnEnable"));
    tw.Step();
    // Activation filled entries 0 to 9, so entry 10 is the first thing the next frame did.
    EXPECT_EQ(Journal()[10], "A.Start");
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
}

TEST_F(Scenes, FieldsAndReferencesAreRead) {
    ASSERT_NE(tw.LoadScene("Level"), nullptr);
    Probe* a = ProbeOn("A");
    Probe* a1 = ProbeOn("A1");
    Probe* b = ProbeOn("B");
    ASSERT_TRUE(a && a1 && b);
    EXPECT_EQ(a->count, 3);
    EXPECT_EQ(a->partner.get(), b);
    EXPECT_EQ(a1->other.get(), &a->gameObject());
    EXPECT_EQ(a1->gameObject().layer(), 8);
    // Colour channels are stored as fractions: a byte of 128 becomes 128/255, about 0.502.
    EXPECT_EQ(b->tint, engine::Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    EXPECT_THAT(b->numbers, ElementsAre(1, 2, 3));
    EXPECT_FLOAT_EQ(b->transform().lossyScale().y, 2.0f);
    EXPECT_NEAR(b->transform().forward().x, 1.0f, 1e-5f);
    // The test adds no listener, so the call that brings b to 5 was read from the scene with the
    // event.
    a->onPoke.Invoke();
    EXPECT_EQ(b->count, 5);
}

TEST_F(Scenes, TemplateInstancesCopyTheirReferencesAndTakeOverrides) {
    ASSERT_NE(tw.LoadScene("Level"), nullptr);
    auto* crate = engine::FindGameObject("CrateInScene");
    ASSERT_NE(crate, nullptr);
    Probe* lid = crate->transform().Find("Lid")->gameObject().GetComponent<Probe>();
    Probe* body = crate->GetComponent<Probe>();
    EXPECT_EQ(body->partner.get(), lid);      // inside the copy, not the template
    EXPECT_EQ(lid->count, 9);                  // overridden
    // In the template this field points at the crate itself, as the run-time copy below shows; the
    // scene replaces it with B.
    EXPECT_EQ(lid->other.get(), &engine::FindGameObject("B")->transform().gameObject());
    EXPECT_FLOAT_EQ(crate->transform().position().x, 5.0f);

    // Instantiate at run time: the copy's self references point at the copy.
    engine::GameObject* proto = engine::Resources::LoadTemplate("Crate");
    ASSERT_NE(proto, nullptr);
    EXPECT_FALSE(proto->activeInHierarchy());  // a prototype never wakes
    auto& copy = engine::Instantiate(*proto, engine::Vector3(0, 3, 0), engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(copy.name, "Crate(Clone)");
    Probe* copyLid = copy.transform().Find("Lid")->gameObject().GetComponent<Probe>();
    EXPECT_EQ(copy.GetComponent<Probe>()->partner.get(), copyLid);
    EXPECT_EQ(copyLid->other.get(), &copy);
    EXPECT_TRUE(copy.activeInHierarchy());
    // The prototype is shared by later loads, so a change made to it would show in every later
    // copy.
    EXPECT_EQ(engine::Resources::LoadTemplate("Crate"), proto);
}

TEST_F(Scenes, ABrokenSceneIsReportedWithFileAndPathAndLoadsWhatItCan) {
    ASSERT_NE(tw.LoadScene("Broken"), nullptr);
    Probe* good = ProbeOn("Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->count, 0);        // wrong type: default kept
    EXPECT_EQ(good->speed, 2.5f);     // the rest is read
    // These are warnings because the load goes on: each bad entry is skipped or left at its
    // default.
    auto warnings = tw.log().Texts(LogLevel::Warning);
    auto has = [&](const std::string& s) {
        return std::any_of(warnings.begin(), warnings.end(), [&](auto& w) { return w.find(s) != std::string::npos; });
    };
    // The path after the file name leads to the exact value: first object, first component, its
    // count.
    EXPECT_TRUE(has("scenes/Broken.json at /objects/0/components/0/count"));
    EXPECT_TRUE(has("has no field \"bogus\""));
    EXPECT_TRUE(has("unknown component type \"NoSuchComponent\""));
    EXPECT_TRUE(has("no object at \"Nowhere/Here\""));
    EXPECT_TRUE(has("NoSuchTemplate"));
}

TEST_F(Scenes, AnUnknownOrUnreadableSceneIsRefusedAndChangesNothing) {
    // Object O is the witness: if it is still there after a failed load, the current scene was not
    // torn down.
    ASSERT_NE(tw.LoadScene("Other"), nullptr);
    for (std::string name : {"Nope", "", "../project", "Syntax", "Missing"}) {
        auto op = tw.world().GetSystem<engine::SceneManager>().LoadSceneAsync(name);
        tw.Step(3);
        // A refused load still counts as done, so code that waits for isDone doesn't wait for
        // ever.
        EXPECT_TRUE(op->isDone() && op->failed()) << name;
        EXPECT_NE(engine::FindGameObject("O"), nullptr) << name;
    }
    EXPECT_TRUE(tw.log().Contains(LogLevel::Error, "Scene 'Nope' couldn't be loaded"));
    EXPECT_TRUE(tw.log().Contains(LogLevel::Error, "scenes/Syntax.json"));
}

TEST_F(Scenes, HeldActivationKeepsProgressAtNinetyPercent) {
    auto op = tw.world().GetSystem<engine::SceneManager>().LoadSceneAsync("Other", engine::LoadSceneMode::Additive);
    // Set before the first Step, since an unheld load would activate within the next two frames.
    op->allowSceneActivation = false;
    tw.Step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine::FindGameObject("O"), nullptr);
    op->allowSceneActivation = true;
    // One frame is enough now, because only the activation was left to do.
    tw.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(engine::FindGameObject("O"), nullptr);
}

TEST_F(Scenes, AdditiveLoadsKeepTheActiveSceneAndUnloadsDisableEverything) {
    ASSERT_NE(tw.LoadScene("Level"), nullptr);
    engine::Scene* level = tw.world().GetSystem<engine::SceneManager>().GetActiveScene();
    ASSERT_NE(tw.LoadScene("Other", engine::LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(tw.world().GetSystem<engine::SceneManager>().GetActiveScene(), level);
    // Drops what the two loads wrote, so the entries checked below come from the unload.
    Journal().clear();
    auto op = tw.world().GetSystem<engine::SceneManager>().UnloadSceneAsync("Other");
    EXPECT_FALSE(op->isDone());
    tw.Step();
    EXPECT_TRUE(op->isDone());
    // A superset, because the probes of the Level scene go on writing their own updates in the
    // same frame.
    EXPECT_THAT(Journal(), testing::IsSupersetOf({"O.OnDisable", "O.OnDestroy"}));
    EXPECT_EQ(engine::FindGameObject("O"), nullptr);
}

TEST_F(Scenes, PersistentObjectsSurviveASingleLoad) {
    auto& keeper = tw.Create("Keeper");
    engine::DontDestroyOnLoad(keeper);
    tw.Create("Temporary");
    ASSERT_NE(tw.LoadScene("Other"), nullptr);
    EXPECT_EQ(engine::FindGameObject("Keeper"), &keeper);
    EXPECT_EQ(engine::FindGameObject("Temporary"), nullptr);
    // Searches go by load order, the persistent scene last.
    keeper.AddComponent<Probe>().label = "K";
    // Keeper was created first and has a Probe too, yet the loaded scene's O is found before it.
    EXPECT_EQ(engine::FindObjectOfType<Probe>()->gameObject().name, "O");
}

TEST_F(Scenes, SettingsAssetsAreSharedObjects) {
    auto first = engine::Resources::Load<coretest::ProbeSettings>("Settings/First");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->level, 4);
    ASSERT_EQ(first->items.size(), 2u);
    EXPECT_EQ(first->items[1].name, "Tea");
    EXPECT_EQ(first->items[1].price, 7);
    ASSERT_TRUE(first->next);
    EXPECT_EQ(first->next->next.get(), first.get());  // a cycle resolves to the same objects
    EXPECT_EQ(engine::Resources::Load<coretest::ProbeSettings>("Settings/First").get(), first.get());
    EXPECT_FALSE(engine::Resources::Load<coretest::ProbeSettings>("Settings/Absent"));
}

TEST_F(Scenes, ContentPathsNeverLeaveTheContentFolder) {
    // In turn: an absolute path, a climb at the start, a climb after a valid folder, an empty
    // segment and an empty path.
    for (std::string bad : {"/etc/passwd", "../CMakeLists.txt", "scenes/../../x", "a//b", ""})
        EXPECT_FALSE(engine::Resources::ContentPath(bad)) << bad;
    EXPECT_TRUE(engine::Resources::ContentPath("scenes/Level.json"));
}

TEST_F(Scenes, ProjectSettingsLayersAndMatrix) {
    EXPECT_EQ(engine::ProjectSettings::LayerIndex("Cargo"), 8);
    // A layer's index is its bit: 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(engine::LayerMask::GetMask({"Cargo", "Grabber"}).value, (1u << 8) | (1u << 9));
    EXPECT_FALSE(engine::ProjectSettings::LayersCollide(8, 9));
    EXPECT_TRUE(engine::ProjectSettings::LayersCollide(0, 8));
}

TEST_F(Scenes, SendMessageCallsRegisteredOperations) {
    auto& go = tw.Create("M");
    go.AddComponent<Probe>();
    // Adding the probe may already have written entries, and the check below wants Poke alone.
    Journal().clear();
    EXPECT_TRUE(go.SendMessage("Poke"));
    EXPECT_FALSE(go.SendMessage("NoSuchOperation"));
    EXPECT_THAT(Journal(), ElementsAre("M.Poke"));
}

}  // namespace
