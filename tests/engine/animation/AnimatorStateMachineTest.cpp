/*
 * Drives AnimatorStateMachine directly with fixed time steps, with no scene object around it. The
 * tests share one controller text; each parses it afresh, sets parameters by hashed name, calls
 * Update and reads the state. Setting a parameter moves nothing by itself: transitions happen in
 * Update. Much of the attention goes to when a trigger is used up and when it stays latched.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorStateMachine.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Walking leads from Idle to Walk and also from Walk back to Idle, so a trigger that outlived its
// transition would show at once. Waving can be entered from other states through anyState and has
// no way out but its exit time, 1.0, the end of its one-second clip.
const char* kController = R"({
  "parameters": [
    {"name": "Walking", "type": "trigger"},
    {"name": "Idle", "type": "trigger"},
    {"name": "Wave", "type": "trigger"},
    {"name": "Run", "type": "bool"},
    {"name": "Count", "type": "int", "default": 2},
    {"name": "Speed", "type": "float", "default": 0.5}
  ],
  "defaultState": "Idle",
  "clips": [
    {"name": "WaveClip", "length": 1.0, "loop": false,
     "events": [{"time": 0.5, "function": "OnWaved"}]}
  ],
  "states": [
    {"name": "Idle", "transitions": [
      {"to": "Walk", "conditions": [{"parameter": "Walking"}]},
      {"to": "Running", "conditions": [{"parameter": "Run", "mode": "if"}]}]},
    {"name": "Walk", "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "Walking"}]},
      {"to": "Idle", "conditions": [{"parameter": "Idle"}]}]},
    {"name": "Running", "transitions": [
      {"to": "Idle", "conditions": [{"parameter": "Run", "mode": "ifNot"}]},
      {"to": "Fast", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 2}]}]},
    {"name": "Fast"},
    {"name": "Waving", "clip": "WaveClip", "transitions": [
      {"to": "Idle", "hasExitTime": true, "exitTime": 1.0}]}
  ],
  "anyState": [
    {"to": "Waving", "conditions": [{"parameter": "Wave"}]}
  ]
})";

std::shared_ptr<AnimatorController> Load(const char* text = kController) {
    auto c = AnimatorController::Parse(text, "test.controller");
    // EXPECT and not ASSERT, because the fatal form needs a function that returns void.
    EXPECT_TRUE(c);
    return c;
}

int Id(const char* name) { return AnimatorStringToHash(name); }

}  // namespace

TEST(AnimatorStateMachine, StartsInTheDefaultStateWithDefaults) {
    AnimatorStateMachine m(Load());
    EXPECT_EQ(m.currentStateName(), "Idle");
    EXPECT_EQ(m.GetInteger(Id("Count")), 2);
    EXPECT_FLOAT_EQ(m.GetFloat(Id("Speed")), 0.5f);
    // Run has no default in the text, so it starts false.
    EXPECT_FALSE(m.GetBool(Id("Run")));
}

// Setting a trigger again before Update adds nothing: it is a flag, not a count. The transition to
// Walk clears it, so the second Update finds nothing to react to.
TEST(AnimatorStateMachine, TriggerSetTwiceInAFrameMovesOnce) {
    AnimatorStateMachine m(Load());
    m.SetTrigger(Id("Walking"));
    m.SetTrigger(Id("Walking"));
    m.Update(0.02f);
    EXPECT_EQ(m.currentStateName(), "Walk");
    EXPECT_FALSE(m.IsTriggerSet(Id("Walking")));
    m.Update(0.02f);
    EXPECT_EQ(m.currentStateName(), "Walk");  // Walk -> Idle on the same trigger did not fire
}

TEST(AnimatorStateMachine, UnusedTriggerStaysSetUntilReset) {
    AnimatorStateMachine m(Load());
    m.SetTrigger(Id("Idle"));  // nothing in Idle tests it
    m.Update(0.02f);
    EXPECT_TRUE(m.IsTriggerSet(Id("Idle")));
    m.SetTrigger(Id("Walking"));
    // Both triggers are set here, but Idle tests just Walking. Walk is entered and kept for this
    // Update; the latched Idle trigger takes effect in the next.
    m.Update(0.02f);
    EXPECT_EQ(m.currentStateName(), "Walk");
    m.Update(0.02f);
    EXPECT_EQ(m.currentStateName(), "Idle");  // the old trigger was still latched

    m.SetTrigger(Id("Walking"));
    m.SetTrigger(Id("Idle"));
    // Without the reset, Walking would move the machine to Walk in the next Update.
    m.ResetAllTriggers();
    m.Update(0.02f);
    EXPECT_EQ(m.currentStateName(), "Idle");
}

TEST(AnimatorStateMachine, BoolAndNumberTransitions) {
    AnimatorStateMachine m(Load());
    m.SetBool(Id("Run"), true);
    m.Update(0.02f);
    EXPECT_EQ(m.currentStateName(), "Running");
    m.Update(0.02f);
    EXPECT_EQ(m.currentStateName(), "Running");  // a bool is not used up
    // The threshold is 2 and the comparison is strict, so a speed of exactly 2 must not lead to
    // Fast.
    m.SetFloat(Id("Speed"), 2.0f);
    m.Update(0.02f);
    EXPECT_EQ(m.currentStateName(), "Running");  // not greater
    m.SetBool(Id("Run"), false);
    m.Update(0.02f);
    EXPECT_EQ(m.currentStateName(), "Idle");
}

TEST(AnimatorStateMachine, AnyStateTransitionAndExitTimeWithEvents) {
    AnimatorStateMachine m(Load());
    m.SetTrigger(Id("Walking"));
    m.Update(0.1f);
    ASSERT_EQ(m.currentStateName(), "Walk");
    m.SetTrigger(Id("Wave"));
    std::vector<const ClipEvent*> events;
    // The update that enters Waving also plays its 0.25 s. The next ones reach 0.5, where the
    // event fires, then 0.75 and 1.0. `events` is never cleared here, so its size is the total so
    // far.
    m.Update(0.25f, &events);
    EXPECT_EQ(m.currentStateName(), "Waving");
    EXPECT_TRUE(events.empty());
    m.SetTrigger(Id("Wave"));  // already waving: no restart from itself
    m.Update(0.25f, &events);
    m.Update(0.25f, &events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->function, "OnWaved");
    m.Update(0.25f, &events);
    EXPECT_EQ(m.currentStateName(), "Waving");  // exit time 1.0 reached only now
    // Wave was set while already waving and did nothing then; left latched, it could lead from
    // Idle straight back to Waving.
    m.ResetTrigger(Id("Wave"));
    m.Update(0.25f, &events);
    EXPECT_EQ(m.currentStateName(), "Idle");
    EXPECT_EQ(events.size(), 1u);  // a clip that does not loop fires its event once
}

// An unknown trigger, a bool written to a trigger, an int written to a float and an unknown state
// each give a warning. The bool must not set the Walking trigger, or Update would leave Idle.
TEST(AnimatorStateMachine, WrongNamesAndTypesAreReportedAndChangeNothing) {
    testing_support::LogCapture log;
    AnimatorStateMachine m(Load());
    m.SetTrigger(Id("Nope"));
    m.SetBool(Id("Walking"), true);
    m.SetInteger(Id("Speed"), 3);
    m.Update(0.02f);
    EXPECT_EQ(m.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(m.GetFloat(Id("Speed")), 0.5f);
    EXPECT_FALSE(m.Play("Nowhere"));
    EXPECT_GE(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("is a trigger, not a bool"));
}
