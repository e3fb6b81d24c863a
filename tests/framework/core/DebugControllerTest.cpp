/*
 * Drives the debug console bar with scripted keys and typed text, and checks both the controller's
 * state and the controls drawn for it. Scripted input takes effect when the world steps, so the
 * tests go from input to a step to a check. What was drawn is read from the overlay's list of its
 * last controls, in which a text field's entry carries its text.
 */
#include "framework/core/DebugController.h"

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/DebugOverlay.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::KeyCode;
using engine::ScriptedInput;

namespace {

class DebugControllerTest : public ::testing::Test {
protected:
    DebugControllerTest() {
        world.world().GetSystem<engine::InputSystem>();
        engine::Screen::Set(720, 1280, 320);
        controller = &world.Create("Debug").AddComponent<DebugController>();
        // One step lets the new controller settle into the running world before a test sends it
        // input.
        world.Step();
    }

    // Press and release each get a frame of their own, so the key is up again before the next call
    // and that call counts as a new press.
    void PressBackQuote() {
        ScriptedInput::KeyPress(KeyCode::BackQuote);
        world.Step();
        ScriptedInput::KeyRelease(KeyCode::BackQuote);
        world.Step();
    }
    std::vector<std::string> Drawn() {
        // The lookup gives null when the world has no overlay. That counts as nothing drawn, so a
        // test can expect an empty list in both cases.
        auto* overlay = world.world().FindSystem<engine::DebugOverlay>();
        return overlay ? overlay->lastControls() : std::vector<std::string>{};
    }

    testing_support::TestWorld world;
    DebugController* controller = nullptr;
};

}  // namespace

TEST_F(DebugControllerTest, BackQuoteShowsAndHidesTheBarAndTheTypedTextStays) {
    EXPECT_FALSE(controller->showConsole());
    EXPECT_TRUE(Drawn().empty());

    PressBackQuote();
    ASSERT_TRUE(controller->showConsole());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Box:", "TextField:"}));
    ScriptedInput::Type("give 100");
    world.Step(2);
    EXPECT_EQ(controller->input(), "give 100");

    PressBackQuote();
    EXPECT_FALSE(controller->showConsole());
    EXPECT_TRUE(Drawn().empty());
    ScriptedInput::Type("lost");  // nowhere to go while hidden
    world.Step(2);

    PressBackQuote();
    EXPECT_TRUE(controller->showConsole());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Box:", "TextField:give 100"}));
}

TEST_F(DebugControllerTest, TheBackQuoteTypedWithTheToggleIsNotWrittenIntoTheField) {
    // A real keyboard sends the key and its character in the same frame.
    ScriptedInput::KeyPress(KeyCode::BackQuote);
    ScriptedInput::Type("`");
    world.Step();
    ScriptedInput::KeyRelease(KeyCode::BackQuote);
    world.Step();
    EXPECT_TRUE(controller->showConsole());
    EXPECT_EQ(controller->input(), "");
}

TEST_F(DebugControllerTest, ToggleDebugFlipsTheBarLikeTheKeyAndADisabledControllerDrawsNothing) {
    controller->ToggleDebug();
    world.Step();
    EXPECT_EQ(Drawn().size(), 2u);
    controller->SetEnabled(false);
    world.Step();
    EXPECT_TRUE(Drawn().empty());
    controller->SetEnabled(true);  // still shown: it comes back with the bar
    world.Step();
    EXPECT_EQ(Drawn().size(), 2u);
    controller->ToggleDebug();
    world.Step();
    EXPECT_TRUE(Drawn().empty());
}
