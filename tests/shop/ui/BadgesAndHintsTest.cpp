#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/events/UIEvents.h"
#include "framework/tween/TweenGroup.h"
#include "shop/ui/AlertBadgeUI.h"
#include "shop/ui/ClickBlocker.h"
#include "shop/ui/HintPointerUI.h"
#include "shop/ui/OutsideCloseButton.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Brackwell::Events::UIEvents;
using UI::Shop::ClickBlocker;
using UI::Shop::OutsideCloseButton;

namespace {

class BadgesAndHintsTest : public ::testing::Test {
protected:
    AlertBadgeUI& Badge(const char* name = "Badge") { return tw.Create(name).AddComponent<AlertBadgeUI>(); }
    static float Scale(const AlertBadgeUI& badge) { return badge.transform().localScale().x; }
    static float TiltZ(const AlertBadgeUI& badge) {
        float z = badge.transform().eulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    // A pointer with an arrow; group A fades the arrow in, group B out.
    HintPointerUI& Pointer(engine::Vector3 position, engine::Vector3 offset) {
        auto& go = tw.Create("Hint");
        go.SetActive(false);
        go.transform().SetPosition(position);
        auto& group = go.AddComponent<Brackwell::Utilities::Tween::TweenGroup>();
        group.playOnEnable = false;
        auto& hint = go.AddComponent<HintPointerUI>();
        auto& arrow = tw.Create("Arrow", &go.transform());
        arrow.transform().SetLocalPosition({0.0f, 40.0f, 0.0f});
        hint.arrowImage = engine::Ref<engine::Image>(&arrow.AddComponent<engine::Image>());
        hint.blockerOffset = offset;
        go.SetActive(true);
        return hint;
    }

    testing_support::TestWorld tw;
};

}  // namespace

// Showing a shown badge or hiding a hidden one changes nothing: the running
// loop goes on, and a hidden badge stays at nothing.
TEST_F(BadgesAndHintsTest, ShowAndHideAreIgnoredWhenTheyChangeNothing) {
    AlertBadgeUI& badge = Badge();
    EXPECT_EQ(Scale(badge), 0.0f) << "a new badge starts hidden";
    badge.Hide();
    tw.StepSeconds(0.5f);
    EXPECT_EQ(Scale(badge), 0.0f);

    badge.Show();
    EXPECT_TRUE(badge.IsVisible());
    EXPECT_EQ(Scale(badge), 1.0f) << "full size at once";
    tw.StepSeconds(1.2f);  // 0.2 s into the pulse
    const float pulsing = Scale(badge);
    EXPECT_GT(pulsing, 1.0f);
    badge.Show();  // would restart the loop from its pause
    tw.Step();
    EXPECT_GT(Scale(badge), pulsing) << "the pulse goes on growing";
}

// The second badge's Show restarts the first one's loop: both wait the
// interval and pulse together, growing to 1.1 and back within a second.
TEST_F(BadgesAndHintsTest, ShownBadgesPulseInStep) {
    AlertBadgeUI& first = Badge("First");
    AlertBadgeUI& second = Badge("Second");
    first.Show();
    tw.StepSeconds(0.6f);
    second.Show();
    tw.StepSeconds(0.9f);
    EXPECT_EQ(Scale(first), 1.0f) << "the first one's pulse was restarted with the second";
    EXPECT_EQ(Scale(second), 1.0f);

    float largest = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {  // 0.8 s: through the growth and the way back
        tw.Step();
        EXPECT_FLOAT_EQ(Scale(first), Scale(second)) << "frame " << frame;
        largest = std::max(largest, Scale(first));
    }
    EXPECT_NEAR(largest, 1.1f, 0.01f);
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(Scale(first), 1.0f, 1e-4f) << "back to full size for the next pause";
    EXPECT_NEAR(Scale(second), 1.0f, 1e-4f);
}

// Hidden in the middle of its pulse, a badge first stands upright at full
// size, then shrinks to nothing over the outro.
TEST_F(BadgesAndHintsTest, HidingMidPulseSnapsBackThenScalesOut) {
    AlertBadgeUI& badge = Badge();
    badge.Show();
    tw.StepSeconds(1.25f);
    ASSERT_GT(Scale(badge), 1.0f);
    ASSERT_NE(TiltZ(badge), 0.0f) << "shaking";
    badge.Hide();
    EXPECT_EQ(Scale(badge), 1.0f);
    EXPECT_EQ(TiltZ(badge), 0.0f);
    tw.StepSeconds(0.25f);
    EXPECT_LT(Scale(badge), 0.7f);
    tw.StepSeconds(0.1f);
    EXPECT_NEAR(Scale(badge), 0.0f, 1e-5f);
    tw.StepSeconds(2.0f);
    EXPECT_NEAR(Scale(badge), 0.0f, 1e-5f) << "no loop runs on a hidden badge";
}

// A badge shown when its object was hidden (the shop leaving for a level)
// comes back showing and pulsing; a hidden one comes back at nothing.
TEST_F(BadgesAndHintsTest, ABadgeShownWhenItsObjectWasHiddenComesBackShowing) {
    AlertBadgeUI& shown = Badge("Shown");
    AlertBadgeUI& hidden = Badge("Hidden");
    shown.Show();
    tw.StepSeconds(0.5f);
    shown.gameObject().SetActive(false);
    hidden.gameObject().SetActive(false);
    tw.StepSeconds(3.0f);
    shown.gameObject().SetActive(true);
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Scale(shown), 1.0f);
    EXPECT_EQ(Scale(hidden), 0.0f);
    tw.StepSeconds(1.25f);
    EXPECT_GT(Scale(shown), 1.0f) << "its loop resumed";
    shown.Hide();
    tw.StepSeconds(0.4f);
    EXPECT_NEAR(Scale(shown), 0.0f, 1e-5f);
    shown.Show();
    EXPECT_EQ(Scale(shown), 1.0f) << "and it still hears Show";
}

// A pointer announces where the blocker should go when first shown, and
// only then; its hide sends the blocker back to rest.
TEST_F(BadgesAndHintsTest, APointerMovesTheClickBlockerToItsSpot) {
    auto& blockerObject = tw.Create("Blocker");
    auto& blocker = tw.Create("ClickBlocker").AddComponent<ClickBlocker>();
    blocker._blocker = engine::Ref<engine::Transform>(&blockerObject.transform());
    HintPointerUI& first = Pointer({100.0f, 200.0f, 0.0f}, {0.0f, -30.0f, 0.0f});
    HintPointerUI& second = Pointer({400.0f, 500.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    std::vector<engine::Vector3> shown;
    int hidden = 0;
    UIEvents::onHintPointerShow.AddListener([&](engine::Vector3 p) { shown.push_back(p); });
    UIEvents::onHintPointerHide.AddListener([&] { ++hidden; });
    tw.Step();
    EXPECT_EQ(blockerObject.transform().position(), engine::Vector3(10000.0f, 0.0f, 0.0f)) << "at rest";
    EXPECT_EQ(first.arrowImage->color().a, 0.0f) << "the arrow starts invisible";

    first.Show();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], engine::Vector3(100.0f, 170.0f, 0.0f)) << "its position plus the offset";
    EXPECT_EQ(blockerObject.transform().position(), shown[0]);
    first.Show();
    EXPECT_EQ(shown.size(), 1u) << "a second Show announces nothing";

    second.Show();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(blockerObject.transform().position(), engine::Vector3(100.0f, 170.0f, 0.0f))
        << "the first hint keeps the blocker";
    second.Hide();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(blockerObject.transform().position(), engine::Vector3(10000.0f, 0.0f, 0.0f))
        << "either hint's hide sends it back";
    second.Hide();
    EXPECT_EQ(hidden, 1) << "hiding a hidden pointer announces nothing";
    second.Show();
    EXPECT_EQ(blockerObject.transform().position(), engine::Vector3(400.0f, 500.0f, 0.0f));
}

// A pointer shown when its object is re-enabled shows itself again: the
// arrow goes back to its place and the spot is announced once more.
TEST_F(BadgesAndHintsTest, AShownPointerAnnouncesItselfAgainWhenReEnabled) {
    HintPointerUI& hint = Pointer({10.0f, 20.0f, 0.0f}, {});
    int shows = 0;
    UIEvents::onHintPointerShow.AddListener([&](engine::Vector3) { ++shows; });
    tw.Step();
    hint.Show();
    hint.arrowImage->transform().SetLocalPosition({0.0f, 55.0f, 0.0f});  // its bounce, cut off
    hint.gameObject().SetActive(false);
    hint.gameObject().SetActive(true);
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(hint.IsShown());
    EXPECT_EQ(hint.arrowImage->transform().localPosition(), engine::Vector3(0.0f, 40.0f, 0.0f));
}

TEST_F(BadgesAndHintsTest, TheOutsideButtonAnnouncesATapOutside) {
    auto& go = tw.Create("Outside");
    go.SetActive(false);  // wakes with its button in place, as a loaded scene does
    go.AddComponent<OutsideCloseButton>();
    auto& child = tw.Create("Cover", &go.transform());
    child.AddComponent<engine::Image>();
    auto& button = child.AddComponent<engine::Button>();
    go.SetActive(true);
    int taps = 0;
    UIEvents::OnOutsideCloseButtonClicked.AddListener([&] { ++taps; });
    tw.Step();
    button.Press();
    EXPECT_EQ(taps, 1);
}
