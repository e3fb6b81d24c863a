/*
 * Tests how controller JSON becomes an AnimatorController, and how its clips are sampled, without
 * any scene or running state machine. Parse is fed small literal texts: a sound one must keep its
 * parameters, a partly broken one must lose just the bad part with a warning, and unusable text
 * must give null with an error. The clip test then reads poses and events straight from the parsed
 * clips. LogCapture lets the tests read the messages.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "tests/support/LogCapture.h"

using namespace engine;

// The second string is put together at run time, so equal hashes must come from the characters and
// not from a shared literal. Case counts.
TEST(AnimatorController, HashIsStableAndDistinguishesNames) {
    EXPECT_EQ(AnimatorStringToHash("Walking"), AnimatorStringToHash(std::string("Walk") + "ing"));
    EXPECT_NE(AnimatorStringToHash("Idle"), AnimatorStringToHash("IdleCarry"));
    EXPECT_NE(AnimatorStringToHash("Walking"), AnimatorStringToHash("walking"));
}

TEST(AnimatorController, ParametersAreListedWithTheirTypes) {
    auto c = AnimatorController::Parse(R"({"parameters": [
        {"name": "Go", "type": "trigger"}, {"name": "Eat", "type": "bool", "default": true},
        {"name": "N", "type": "int"}, {"name": "F", "type": "float"}],
        "states": [{"name": "A"}], "defaultState": "A"})", "p");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->parameters.size(), 4u);
    EXPECT_EQ(c->parameters[0].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(c->parameters[1].type, AnimatorParameterType::Bool);
    EXPECT_TRUE(c->parameters[1].defaultBool);
    EXPECT_EQ(c->parameters[2].type, AnimatorParameterType::Int);
    EXPECT_EQ(c->parameters[3].type, AnimatorParameterType::Float);
    // FindParameter answers with the position in the list, and Eat is the second entry.
    EXPECT_EQ(c->FindParameter(AnimatorStringToHash("Eat")), 1);
}

// Each text has a flaw in one part, yet Parse must still return a controller. The message has to
// give the place inside the JSON, such as states[0].transitions[0].to, so that an author can find
// it.
TEST(AnimatorController, BrokenPartsAreReportedWithTheirPlaceAndLeftOut) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "X"}]}]}]})",
         "states[0].transitions[0].to: no state named 'B'"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "anyState": [{"to": "B", "conditions": [{"parameter": "X"}]}]})",
         "anyState[0].conditions[0].parameter: no parameter named 'X'"},
        {R"({"parameters": [{"name": "F", "type": "float"}], "states": [{"name": "A"}],
             "anyState": [{"to": "A", "conditions": [{"parameter": "F", "mode": "if"}]}]})",
         "'if' does not apply to the float parameter 'F'"},
        {R"({"parameters": [{"name": "P", "type": "vector"}], "states": [{"name": "A"}]})",
         "parameters[0].type: unknown parameter type 'vector'"},
        {R"({"states": [{"name": "A"}], "defaultState": "Z"})", "no state named 'Z'; using the first state"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "anyState": [{"to": "B"}]})",
         "a transition needs a condition or an exit time"},
        {R"({"clips": [{"name": "C", "curves": [{"path": "Arm", "property": "colour", "keys": []}]}],
             "states": [{"name": "A", "clip": "C"}]})",
         "clips[0].curves[0].property: unknown property 'colour'"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a message from an earlier text cannot satisfy a later check.
        testing_support::LogCapture log;
        std::vector<std::string> warnings;
        auto controller = AnimatorController::Parse(c.json, "broken.controller", &warnings);
        ASSERT_TRUE(controller) << c.json;
        // The warnings must reach the log even though the caller also passes a list for them.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator controller 'broken.controller'")) << c.fragment;
        EXPECT_TRUE(log.Contains(c.fragment)) << c.fragment;
        // A missing or unknown default falls back to the first state, index 0. The anyState list
        // is empty because each such transition in these cases is broken and must be dropped.
        EXPECT_EQ(controller->defaultState, 0);
        EXPECT_TRUE(controller->anyState.empty());
    }
}

// Covers text that is not JSON, JSON whose root is an array, and an object without a single state.
// Together they must log three errors.
TEST(AnimatorController, TextThatIsNotAControllerGivesNull) {
    testing_support::LogCapture log;
    EXPECT_EQ(AnimatorController::Parse("{not json", "x"), nullptr);
    EXPECT_EQ(AnimatorController::Parse("[]", "x"), nullptr);
    EXPECT_EQ(AnimatorController::Parse(R"({"states": []})", "x"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(AnimationClip, SamplesKeysLinearlyAndLoops) {
    auto c = AnimatorController::Parse(R"({"clips": [
        {"name": "Walk", "length": 1.0, "loop": true, "curves": [
          {"path": "LegL", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}, {"time": 1, "value": [0, 0, 0]}]},
          {"path": "ArmR", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}],
         "events": [{"time": 0.25, "function": "Step"}, {"time": 0.75, "function": "Step"}]},
        {"name": "Sit", "length": 2.0, "loop": false, "curves": [
          {"path": "", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [1, 0.5, 1]}]}]}],
        "states": [{"name": "A", "clip": "Walk"}]})", "clips");
    ASSERT_TRUE(c);
    const AnimationClip& walk = c->clips[0];
    std::vector<ClipSample> out;
    // At 0.25 the leg is halfway from its key at 0 to the one at 0.5, so y is 0.5; the arm is a
    // quarter of the way to 90 degrees, so 22.5. Samples come in the order of the curves.
    walk.Sample(1.25f, out);  // loops: 0.25
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(*out[0].path, "LegL");
    EXPECT_NEAR(out[0].value.y, 0.5f, 1e-5f);
    EXPECT_NEAR(EulerFromQuaternion(out[1].rotation).y, 22.5f, 1e-3f);

    std::vector<const ClipEvent*> events;
    // The events fall at 0.25, 0.75, 1.25 and 1.75; the next would be at 2.25, past the end.
    walk.CollectEvents(0.0f, 2.1f, true, events);  // two passes and a bit
    EXPECT_EQ(events.size(), 4u);
    events.clear();
    // The event at 0.25 belongs to the interval that ended there. Counting it again would fire it
    // twice when consecutive updates share that boundary.
    walk.CollectEvents(0.25f, 0.5f, false, events);  // the start of an interval is not counted twice
    EXPECT_TRUE(events.empty());

    const AnimationClip& sit = c->clips[1];
    out.clear();
    // The clip is 2 s long and does not loop, so time 5 gives the pose at 2, where the y scale is
    // 0.5.
    sit.Sample(5.0f, out);  // holds its last pose
    EXPECT_NEAR(out[0].value.y, 0.5f, 1e-5f);
}
