/*
 * Tests the Animator component inside a running world: its state machine, the child transforms its
 * clips move, the behaviours that take its events and the loading of its controller asset. The
 * fixture holds a world with a 0.05 s step and one parsed asset, and Character builds an object
 * tree whose names match the clip paths. Tests set parameters and then step the world, since a
 * state changes during a step. Warnings are counted in the world's log, so an unexpected one can
 * fail a test. The last tests cover lookup by type name and triggers set while an object is being
 * activated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Curve paths start below the animator's own object, so Body/LegL needs a child Body with a child
// LegL. Walk swings the leg from -30 to 30 degrees and back in 0.5 s and loops; Chew lowers Body
// from 1 to 0.5 in one second and stops there.
const char* kActor = R"({
  "parameters": [
    {"name": "Walking", "type": "trigger"},
    {"name": "Idle", "type": "trigger"},
    {"name": "Eat", "type": "bool"},
    {"name": "Mood", "type": "int", "default": 3},
    {"name": "Pace", "type": "float", "default": 1.5}
  ],
  "defaultState": "Idle",
  "clips": [
    {"name": "Walk", "length": 0.5, "loop": true,
     "curves": [{"path": "Body/LegL", "property": "localRotation",
                 "keys": [{"time": 0, "value": [-30, 0, 0]}, {"time": 0.25, "value": [30, 0, 0]}, {"time": 0.5, "value": [-30, 0, 0]}]}],
     "events": [{"time": 0.25, "function": "OnStep"}]},
    {"name": "Chew", "length": 1.0, "loop": false,
     "curves": [{"path": "Body", "property": "localPosition",
                 "keys": [{"time": 0, "value": [0, 1, 0]}, {"time": 1, "value": [0, 0.5, 0]}]}],
     "events": [{"time": 0.5, "function": "OnBite"}]}
  ],
  "states": [
    {"name": "Idle", "transitions": [
      {"to": "Walking", "conditions": [{"parameter": "Walking"}]},
      {"to": "Eating", "conditions": [{"parameter": "Eat"}]}]},
    {"name": "Walking", "clip": "Walk", "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "Idle"}]},
      {"to": "Idle", "conditions": [{"parameter": "Walking"}]}]},
    {"name": "Eating", "clip": "Chew", "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "Eat", "mode": "ifNot"}]}]}
  ]
})";

// Counts the animation events it is sent.
class StepListener : public Behaviour {
public:
    int steps = 0;
    // The name given here is how the clip's OnStep event finds the method; without the entry the
    // animator would have no receiver for it.
    static void Describe(TypeInfo<StepListener>& t) { t.Base<Behaviour>().Operation("OnStep", &StepListener::OnStep); }
    void OnStep() { ++steps; }
};

class Animators : public ::testing::Test {
protected:
    TestWorld tw{0.05f};
    // Owned by the fixture, while Character hands the animator a plain pointer, so the asset must
    // live as long as the test uses that animator.
    std::unique_ptr<AnimatorControllerAsset> asset = AnimatorControllerAsset::FromText(kActor, "actor.controller");

    // Builds Customer/Body/LegL. The root's name also appears in the animator's warnings, which
    // one test compares.
    Animator& Character() {
        auto& root = tw.Create("Customer");
        auto& body = tw.Create("Body", &root.transform());
        tw.Create("LegL", &body.transform());
        auto& animator = root.AddComponent<Animator>();
        animator.SetController(asset.get());
        return animator;
    }
};

int Id(const char* name) { return Animator::StringToHash(name); }

}  // namespace

ENGINE_COMPONENT(StepListener)

TEST_F(Animators, PlaysTheDefaultStateWhenEnabled) {
    Animator& a = Character();
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.SetTrigger(Id("Walking"));
    tw.Step();
    ASSERT_EQ(a.currentStateName(), "Walking");
    a.SetInteger(Id("Mood"), 9);
    // Switching the component off and on restarts it: the state returns to Idle and Mood to its
    // default 3, losing the 9 set above.
    a.SetEnabled(false);
    tw.Step();
    a.SetEnabled(true);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(a.GetInteger(Id("Mood")), 3);
}

TEST_F(Animators, ATriggerSetTwiceInAFrameMovesOnce) {
    Animator& a = Character();
    a.SetTrigger(Id("Walking"));
    a.SetTrigger(Id("Walking"));
    tw.Step();
    EXPECT_EQ(a.currentStateName(), "Walking");
    // Further steps would show a second, stored request, as Walking also leads from the walking
    // state back to Idle.
    tw.Step(3);
    EXPECT_EQ(a.currentStateName(), "Walking");
}

// Unlike a trigger, the bool is not used up by the transition, so Eating lasts over several steps
// and ends when Eat is cleared.
TEST_F(Animators, ABoolHoldsAStateUntilCleared) {
    Animator& a = Character();
    a.SetBool(Id("Eat"), true);
    tw.Step(3);
    EXPECT_EQ(a.currentStateName(), "Eating");
    EXPECT_TRUE(a.GetBool(Id("Eat")));
    a.SetBool(Id("Eat"), false);
    tw.Step();
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(Animators, ParametersAreListedWithTheirTypes) {
    Animator& a = Character();
    auto params = a.parameters();
    ASSERT_EQ(a.parameterCount(), 5);
    EXPECT_EQ(params[0].name, "Walking");
    EXPECT_EQ(params[0].nameHash, Id("Walking"));
    EXPECT_EQ(params[0].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(params[2].type, AnimatorParameterType::Bool);
    EXPECT_EQ(params[3].type, AnimatorParameterType::Int);
    EXPECT_EQ(params[4].type, AnimatorParameterType::Float);
    // Resetting every trigger, the way an actor clears stale requests.
    a.SetTrigger(Id("Walking"));
    // The list gives the hash along with the type, so a caller can reset the triggers without
    // knowing their names. Walking was set just before, and the step must then stay in Idle.
    for (const auto& p : params)
        if (p.type == AnimatorParameterType::Trigger) a.ResetTrigger(p.nameHash);
    tw.Step();
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(Animators, ClipsMoveChildrenAndSendTheirEvents) {
    Animator& a = Character();
    auto& listener = a.gameObject().AddComponent<StepListener>();
    Transform* leg = a.transform().Find("Body/LegL");
    ASSERT_NE(leg, nullptr);
    a.SetTrigger(Id("Walking"));
    tw.Step();  // enters at 0 and plays 0.05 s
    // 0.05 s is a fifth of the way from -30 to 30, which gives -18; the Euler angle is read back
    // as 342.
    EXPECT_NEAR(leg->localEulerAngles().x, 360.0f - 18.0f, 0.1f);
    tw.Step(4);  // 0.25 s: the step event
    EXPECT_EQ(listener.steps, 1);
    EXPECT_NEAR(leg->localEulerAngles().x, 30.0f, 0.1f);
    // 26 steps in all make 1.3 s, and the events at 0.25, 0.75 and 1.25 add up to three.
    tw.Step(21);  // a little over a second more: two more passes
    EXPECT_EQ(listener.steps, 3);
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0);
}

TEST_F(Animators, EventsWithoutReceiverAndMissingChildrenAreReportedOnce) {
    Animator& a = Character();
    Transform* body = a.transform().Find("Body");
    a.SetBool(Id("Eat"), true);
    // 30 steps are 1.5 s, longer than the one-second Chew clip. OnBite at 0.5 is passed once and
    // no behaviour here takes it, hence the single warning.
    tw.Step(30);
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-4f);  // a clip that does not loop holds its end
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(tw.log().Contains("Animator on 'Customer': no behaviour takes the animation event 'OnBite'"));
}

TEST_F(Animators, UnknownParametersAndMissingControllersAreReported) {
    Animator& a = Character();
    a.SetTrigger(Id("Dance"));
    a.SetFloat(Id("Mood"), 2.0f);
    EXPECT_EQ(a.GetInteger(Id("Mood")), 3);
    auto& bare = tw.Create("Bare").AddComponent<Animator>();
    bare.SetTrigger(Id("Walking"));
    bare.SetTrigger(Id("Walking"));
    EXPECT_EQ(bare.currentStateName(), "");
    EXPECT_TRUE(tw.log().Contains("no parameter with id"));
    EXPECT_TRUE(tw.log().Contains("parameter 'Mood' is a int, not a float"));
    // One for the unknown Dance, one for writing a float to the int Mood, and one for the animator
    // without a controller although it was called twice.
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 3);  // the bare animator complains once
}

TEST_F(Animators, ControllersLoadThroughResourcesOnce) {
    namespace fs = std::filesystem;
    // The content root is shared by all users of Resources, so the old value is kept and put back
    // at the end.
    const std::string previous = Resources::ContentRoot();
    fs::path root = fs::temp_directory_path() / ("anim_content_" + std::to_string(::getpid()));
    fs::create_directories(root / "animators");
    std::ofstream(root / "animators" / "Actor.controller") << kActor;
    std::ofstream(root / "animators" / "Broken.controller") << "{ nope";
    Resources::SetContentRoot(root.string());

    auto first = Resources::Load<AnimatorControllerAsset>("animators/Actor.controller");
    auto again = Resources::Load<AnimatorControllerAsset>("animators/Actor.controller");
    ASSERT_TRUE(first);
    // The same path must give the same object, not a second parse of the file.
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(first->controller->states.size(), 3u);
    // A file that cannot be parsed gives an empty result and logs an error that names its path.
    EXPECT_FALSE(Resources::Load<AnimatorControllerAsset>("animators/Broken.controller"));
    EXPECT_TRUE(tw.log().Contains(LogLevel::Error, "Animator controller 'animators/Broken.controller': not valid JSON"));

    auto& go = tw.Create("Loaded");
    auto& animator = go.AddComponent<Animator>();
    // Assigns the field directly, without SetController, and the animator must still use it by the
    // time the trigger is set.
    animator.controller = first;
    animator.SetTrigger("Walking");
    tw.Step();
    EXPECT_EQ(animator.currentStateName(), "Walking");

    Resources::SetContentRoot(previous);
    fs::remove_all(root);
}

// Scene data knows components by text, so the type, its controller field and creation by name must
// all work through the registry.
TEST_F(Animators, KnownToSceneDataByName) {
    const TypeRecord* record = TypeRegistry::Find("Animator");
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->FindField("controller"), nullptr);
    auto& go = tw.Create("FromData");
    EXPECT_NE(go.AddComponent("Animator"), nullptr);
}

namespace {

// Starts the walking animation whenever its object becomes active, the way an
// actor restarts its walk when the shop comes back.
class WalkOnEnable : public Behaviour {
protected:
    // May run before the animator on the same object has been enabled, so the trigger can arrive
    // before the animator's own restart.
    void OnEnable() override {
        if (auto* animator = GetComponentInChildren<Animator>()) animator->SetTrigger(Id("Walking"));
    }
};

}  // namespace

// Enabling resets the animator's state and parameters, but a trigger set by a sibling in the same
// activation must not be lost in that reset. The order in which the two components are added
// decides which is enabled first, so both orders are run.
TEST_F(Animators, ATriggerSetBySiblingDuringActivationSurvivesInEitherOrder) {
    for (bool siblingFirst : {true, false}) {
        SCOPED_TRACE(siblingFirst ? "sibling enabled first" : "animator enabled first");
        auto& root = tw.Create("Actor");
        // Kept inactive while it is put together, so that the controller is in place before
        // anything is enabled.
        root.SetActive(false);
        tw.Create("LegL", &tw.Create("Body", &root.transform()).transform());
        root.AddComponent<StepListener>();
        if (siblingFirst) root.AddComponent<WalkOnEnable>();
        auto& a = root.AddComponent<Animator>();
        a.controller = asset.get();
        if (!siblingFirst) root.AddComponent<WalkOnEnable>();

        root.SetActive(true);  // the first activation
        tw.Step();
        EXPECT_EQ(a.currentStateName(), "Walking");

        // Brings the actor back to Idle first, so that Walking at the end can come only from the
        // trigger set during the second activation.
        a.SetTrigger(Id("Idle"));
        a.SetInteger(Id("Mood"), 9);
        tw.Step();
        ASSERT_EQ(a.currentStateName(), "Idle");
        root.SetActive(false);  // a trip to a level
        tw.Step(3);
        root.SetActive(true);
        EXPECT_EQ(a.GetInteger(Id("Mood")), 3);  // everything else starts over
        tw.Step();
        EXPECT_EQ(a.currentStateName(), "Walking");
    }
    // The first round's actor goes on walking through the second round and passes the step event
    // at 0.25 s. Its StepListener takes that event; without it there would be a warning here.
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0);
}
