/*
 * Drives the button, the joystick and the progress label by direct calls and checks what comes out
 * at the input events and on the widgets. The Controls fixture builds a canvas with a button and a
 * stick and records the presses and drags that the events carry. The progress test builds its own
 * small hud and reads the label and bar back. In both, references are wired while the object is
 * inactive, and a world step follows activation.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "framework/events/InputEvents.h"
#include "levels/ui/GameplayControlUI.h"
#include "levels/ui/LevelProgressUI.h"
#include "tests/levels/LevelFixture.h"

#include <gmock/gmock.h>

using Brackwell::Events::InputEvents;
using Brackwell::Events::LevelEvents;
using levels_test::LevelFixture;

namespace {

class Controls : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        auto& canvas = tw.Create("Controls");
        auto& buttonObject = tw.Create("Grab", &canvas.transform());
        button = &buttonObject.AddComponent<engine::Button>();
        stick = &tw.Create("Stick", &canvas.transform()).AddComponent<engine::Joystick>();
        // The component is added to an inactive canvas so that grabButton is set before it becomes
        // active.
        canvas.SetActive(false);
        controls = &canvas.AddComponent<UI::GameplayControlUI>();
        controls->grabButton = button;
        canvas.SetActive(true);
        tw.Step();
        id = InputEvents::OnButtonPress.AddListener([this](bool open) { presses.push_back(open); });
        dragId = InputEvents::OnDrag.AddListener([this](engine::Vector3 d) { drags.push_back(d); });
    }
    // Both listeners capture this and are held by events outside the fixture; left registered,
    // they would write into destroyed vectors during a later test.
    void TearDown() override {
        InputEvents::OnButtonPress.RemoveListener(id);
        InputEvents::OnDrag.RemoveListener(dragId);
        LevelFixture::TearDown();
    }
    engine::Button* button = nullptr;
    engine::Joystick* stick = nullptr;
    UI::GameplayControlUI* controls = nullptr;
    std::vector<bool> presses;
    std::vector<engine::Vector3> drags;
    engine::Event<bool>::ListenerId id = 0;
    engine::Event<engine::Vector3>::ListenerId dragId = 0;
};

TEST_F(Controls, TheFirstClickClosesAndTheLevelEndSilencesEverything) {
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_THAT(presses, ::testing::ElementsAre(false, true));
    controls->OnJoystickExecute(*stick, {0.5f, -0.5f});
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0], engine::Vector3(0.5f, -0.5f, 0.0f));
    LevelEvents::OnEnded.Raise();
    button->onClick.Invoke();
    controls->OnJoystickExecute(*stick, {1, 0});
    EXPECT_EQ(presses.size(), 2u);
    EXPECT_EQ(drags.size(), 1u);
}

// The switch gates drags only: the report never reaches OnDrag, while the click still counts as
// one press.
TEST_F(Controls, SwitchingTheJoystickOffDropsReportsButNotClicks) {
    controls->EnableJoystickControl(false);
    EXPECT_TRUE(tw.log().Contains("[CargoShop][GameplayControlUI] Enabled: False"));
    controls->OnJoystickExecute(*stick, {1, 0});
    button->onClick.Invoke();
    EXPECT_TRUE(drags.empty());
    EXPECT_EQ(presses.size(), 1u);
}

class Progress : public LevelFixture {};

TEST_F(Progress, TheLabelRoundsHalvesToEvenAndCompletionFillsTheBar) {
    auto& hud = tw.Create("Progress");
    auto& fill = tw.Create("Fill", &hud.transform()).AddComponent<engine::Image>();
    auto& label = tw.Create("Label", &hud.transform()).AddComponent<engine::Text>();
    hud.SetActive(false);
    auto& ui = hud.AddComponent<UI::LevelProgressUI>();
    ui.fillImage = &fill;
    ui.fillText = &label;
    hud.SetActive(true);
    tw.Step();
    EXPECT_EQ(label.text(), "0%");
    struct Case { float progress; const char* shown; };
    // Halves go to the even neighbour, so 34.5 shows 34 but 35.5 shows 36. Rounding halves up
    // would show 1% for 0.5 and 35% for 34.5.
    for (auto c : {Case{99.5f, "100%"}, Case{0.5f, "0%"}, Case{34.5f, "34%"}, Case{35.5f, "36%"}}) {
        ui.OnAddProgress(c.progress);
        EXPECT_EQ(label.text(), c.shown) << c.progress;
    }
    ui.OnAddProgress(72.0f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.72f);
    ui.OnLevelCompleted();
    EXPECT_EQ(label.text(), "100%");
    // The label is right at once, but the bar gets half a second to travel from 0.72 to 1.
    tw.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
}

}  // namespace
