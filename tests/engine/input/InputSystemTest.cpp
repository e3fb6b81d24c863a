/*
 * Drives a stepped game world and checks that a tap scripted between two steps reaches a
 * behaviour's Update as a press in one frame and a release in the next. The probe logs each edge
 * with its frame number.
 */
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Records what game code sees in its every-frame callback.
class PointerProbe : public Behaviour {
public:
    std::vector<std::string> seen;

protected:
    void Update() override {
        if (Input::GetMouseButtonDown(0)) seen.push_back("down " + std::to_string(Time::frameCount()));
        if (Input::GetMouseButtonUp(0)) seen.push_back("up " + std::to_string(Time::frameCount()));
    }
};
}  // namespace

TEST(InputSystem, ScriptedPressAndReleaseInOneFrameReachGameCodeInTwoFrames) {
    testing_support::TestWorld t;
    t.world().GetSystem<InputSystem>();
    auto& probe = t.Create("Probe").AddComponent<PointerProbe>();
    t.Step();
    ScriptedInput::Tap({10, 20});
    t.Step(3);
    ASSERT_EQ(probe.seen.size(), 2u);
    EXPECT_EQ(probe.seen[0].substr(0, 4), "down");
    EXPECT_EQ(probe.seen[1].substr(0, 2), "up");
    // Skips the five characters of "down ", as the next line skips the three of "up ", leaving the
    // frame number.
    int downFrame = std::stoi(probe.seen[0].substr(5));
    int upFrame = std::stoi(probe.seen[1].substr(3));
    EXPECT_EQ(upFrame, downFrame + 1);
}
