/*
 * Checks when a screen is visible and when it takes touches, which are separate things. A show
 * waits for its delay, fades in and only then opens the screen to input; a hide closes it as soon
 * as its own fade begins. The tests overlap shows and hides to pin down which one has the last
 * word. With 0.25 s fades and 0.0625 s frames, a fade is four frames and half alpha falls exactly
 * on the second.
 */
#include "framework/ui/ScreenUI.h"

#include "engine/tween/Tweens.h"
#include "tests/framework/ui/ScreenFixture.h"

using Brackwell::UI::Screens::ScreenUI;

namespace {

class ScreenUITest : public screen_testing::ScreenTest {
protected:
    // The button fills the screen, so a tap in the middle reaches it whenever the screen lets
    // touches through.
    ScreenUI& MakeScreen(bool interactable = true) {
        engine::GameObject& go = ScreenObject("Screen");
        FullButton(go, clicks);
        auto& s = go.AddComponent<ScreenUI>();
        s.interactable = interactable;
        s.showDuration = 0.25f;
        s.hideDuration = 0.25f;
        go.SetActive(true);
        group = go.GetComponent<engine::CanvasGroup>();
        return s;
    }
    // Both flags must be set: one lets the controls react, the other lets the group catch touches
    // at all.
    bool TakesInput() const { return group->interactable && group->blocksRaycasts; }

    int clicks = 0;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(ScreenUITest, StartsHiddenAndTakesInputOnlyOnceFullyShown) {
    ScreenUI& screen = MakeScreen();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(TakesInput());
    Tap();
    EXPECT_EQ(clicks, 0) << "a hidden screen lets touches through and clicks nothing";

    int started = 0, completed = 0;
    screen.showDelay = 0.5f;
    screen.ShowScreen([&] { ++started; }, [&] { ++completed; });
    // Eight frames use up the delay exactly; two more bring the fade to 0.5 and another two to 1.
    Frames(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "the delay";
    Frames(0.125f);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(TakesInput()) << "not while fading in";
    Frames(0.125f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(TakesInput());
    Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenUITest, AHideStopsInputWhenItsFadeBegins) {
    ScreenUI& screen = MakeScreen();
    screen.ShowScreen();
    Frames(0.25f);
    ASSERT_TRUE(TakesInput());
    int started = 0, completed = 0;
    screen.hideDelay = 0.25f;
    screen.HideScreen([&] { ++started; }, [&] { ++completed; });
    // Three of the four delay frames, so the hide has been asked for but has not begun.
    Frames(0.1875f);
    EXPECT_TRUE(TakesInput()) << "still shown during the hide's delay";
    // Five frames in, one past the delay: input is already off although the screen is still partly
    // visible.
    Frames(0.125f);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(TakesInput());
    Frames(0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(ScreenUITest, AScreenThatIsNotInteractableNeverTakesInput) {
    // The fade runs as usual; only the switch to taking input at its end is left out.
    ScreenUI& screen = MakeScreen(false);
    screen.ShowScreen();
    Frames(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FALSE(TakesInput());
    Tap();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScreenUITest, HiddenBeforeItsShowEndsItNeverBecomesInteractableAtAlphaZero) {
    ScreenUI& screen = MakeScreen();
    screen.ShowScreen();
    Frames(0.125f);
    screen.HideScreen();  // the show ends first, the hide then goes on to 0
    // The show ends on this frame, with a hide already pending, so its end must not open the
    // screen to input.
    Frames(0.125f);
    EXPECT_FALSE(TakesInput());
    Frames(1.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(TakesInput()) << "an invisible screen must not swallow touches";

    // Hide with a delay that outlasts the show: the screen is fully shown in
    // between and takes input until the hide begins.
    screen.showDuration = 0.25f;
    // The delay is eight frames and the show takes four. The first check, at frame 6, falls
    // between them; the second, at frame 10, comes after the hide has begun.
    screen.hideDelay = 0.5f;
    screen.ShowScreen();
    screen.HideScreen();
    Frames(0.375f);
    EXPECT_TRUE(TakesInput());
    Frames(0.25f);
    EXPECT_FALSE(TakesInput());

    // A show asked for after a hide began gets its input back when it ends.
    screen.hideDelay = 0.0f;
    // Two frames into this hide a new show is asked for. The later request wins, so the screen
    // ends visible and open to input.
    screen.HideScreen();
    Frames(0.125f);
    screen.ShowScreen();
    Frames(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(TakesInput());
}

TEST_F(ScreenUITest, DisablingAPlainScreenStopsItsFade) {
    ScreenUI& screen = MakeScreen();
    screen.ShowScreen();
    Frames(0.125f);
    // Stops the fade halfway; alpha then stays at 0.5 and does not jump to either end.
    screen.SetEnabled(false);
    EXPECT_FALSE(engine::Tweens::IsTweening(*group));
    Frames(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

TEST_F(ScreenUITest, AScreenWithoutACanvasGroupDoesNothing) {
    engine::GameObject& go = world.Create("Bare");
    auto& screen = go.AddComponent<ScreenUI>();
    // Each call must return without starting a tween, as there is no group to fade.
    screen.ShowScreen();
    screen.HideScreen();
    screen.SetInteractable(true);
    Frames(0.5f);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(ScreenUITest, AScreenThatStartsShownKeepsItsGroupAsSet) {
    engine::GameObject& go = ScreenObject("Shown");
    // Set before the object is activated, because hiding happens on waking.
    go.AddComponent<ScreenUI>().startHidden = false;
    go.SetActive(true);
    auto* g = go.GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(g->alpha(), 1.0f);
    EXPECT_TRUE(g->interactable);
}

}  // namespace
