/*
 * Tests the debug overlay, which calls registered draw functions and records the controls they
 * issue. Console registers its Draw while enabled, and typed keys reach its text through
 * GUI::TextField during a pass. The tests step the world to run passes, then compare the recorded
 * controls and the console's text.
 */
#include "UiFixture.h"

#include "engine/ui/DebugOverlay.h"

using namespace engine;
using ui_testing::UiTest;

namespace {

// A one-line console like the debug tools draw: a bar and a field on it.
class Console : public Behaviour {
public:
    std::string input;
    int fontSize = 20;
    float position = 0;

protected:
    // The callback captures this, so it must be taken out again when the component is disabled;
    // OnDisable does that, and copes with a world that has no overlay.
    void OnEnable() override { World::Current().GetSystem<DebugOverlay>().Add(*this, [this] { Draw(); }); }
    void OnDisable() override {
        if (auto* o = World::Current().FindSystem<DebugOverlay>()) o->Remove(*this);
    }

private:
    void Draw() {
        float w = static_cast<float>(Screen::width());
        GUI::Box({0, position, w, 30});
        GUI::SetBackgroundColor({0, 0, 0, 0});
        GUIStyle style;
        style.fontSize = fontSize;
        // The field keeps no text for the caller: the current string goes in and the edited one
        // comes back, so dropping the result would lose the typing.
        input = GUI::TextField({10, position + 5, w - 20, 20}, input, style);
    }
};

}  // namespace

TEST_F(UiTest, DebugConsoleTakesTypedTextAndBackspace) {
    GameObject& go = world.Create("Debug");
    auto& console = go.AddComponent<Console>();
    world.Step(2);
    auto& overlay = world.world().GetSystem<DebugOverlay>();
    ASSERT_EQ(overlay.lastControls().size(), 2u);
    EXPECT_EQ(overlay.lastControls()[0], "Box:");
    EXPECT_EQ(overlay.lastControls()[1], "TextField:");

    ScriptedInput::Type("spawn 3");
    world.Step(2);
    EXPECT_EQ(console.input, "spawn 3");
    // Held for one frame and then released, the key removes one character, the 3.
    ScriptedInput::KeyPress(KeyCode::Backspace);
    world.Step();
    ScriptedInput::KeyRelease(KeyCode::Backspace);
    world.Step();
    EXPECT_EQ(console.input, "spawn ");

    // Hidden: nothing is drawn and typing goes nowhere.
    console.SetEnabled(false);
    ScriptedInput::Type("x");
    world.Step(2);
    EXPECT_TRUE(overlay.lastControls().empty());
    EXPECT_EQ(console.input, "spawn ");
}

TEST_F(UiTest, GuiCallsOutsideAPassDoNothing) {
    // With no pass running, the field hands its text back unchanged and the background colour
    // stays white.
    EXPECT_EQ(GUI::TextField({0, 0, 100, 20}, "kept"), "kept");
    GUI::Box({0, 0, 10, 10}, "ignored");
    GUI::SetBackgroundColor({1, 0, 0, 1});
    EXPECT_EQ(GUI::backgroundColor(), Color::White());
}
