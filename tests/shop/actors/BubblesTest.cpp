/*
 * Checks the timing of two bubbles that pop in and out over an actor: a worker's countdown and a
 * customer's order. Bubble builds the shared parts, and Timer adds the countdown component and
 * wakes it. The tests then step time and read scale, alpha, fill and the number of callbacks. A
 * showing has three stretches that the step lengths rely on: a pop-in of about 0.3 s, the
 * countdown itself, and a pop-out of about 0.2 s.
 */
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/ShopMachineSettings.h"
#include "shop/ui/CustomerHUD.h"
#include "shop/ui/WorkerTimerUI.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using Shop::Actors::Customers::UI::CustomerHUD;

namespace {

// The bubbles as the templates build them: the component on the bubble's
// root, the canvas group on its child, the image inside.
class Bubbles : public ::testing::Test {
protected:
    testing_support::TestWorld tw{0.02f};
    engine::CanvasGroup* group = nullptr;
    engine::Image* image = nullptr;
    int calls = 0;

    // Returns the root still inactive, so the caller can add its component and set its references
    // before anything wakes. group and image then refer to the bubble built last.
    engine::GameObject& Bubble() {
        auto& root = tw.Create("Bubble");
        root.SetActive(false);
        auto& g = tw.Create("Group", &root.transform());
        g.AddComponent<engine::RectTransform>();
        // The full size of the bubble: a finished pop-in has to come back to 0.01, not to 1.
        g.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        group = &g.AddComponent<engine::CanvasGroup>();
        auto& fill = tw.Create("Fill", &g.transform());
        image = &fill.AddComponent<engine::Image>();
        image->type = engine::ImageType::Filled;
        return root;
    }
    WorkerTimerUI& Timer() {
        auto& root = Bubble();
        auto& timer = root.AddComponent<WorkerTimerUI>();
        timer.timerGroup = engine::Ref<engine::CanvasGroup>(group);
        timer.timerFill = engine::Ref<engine::Image>(image);
        root.SetActive(true);
        tw.Step();
        return timer;
    }
    WorkerTimerUI::Callback Count() {
        return [this] { ++calls; };
    }
    // The scale is the same on all axes, so x speaks for the three.
    float Scale() const { return group->transform().localScale().x; }
};

}  // namespace

TEST_F(Bubbles, AFreshCountdownPopsInEmptiesLinearlyAndPopsOut) {
    WorkerTimerUI& timer = Timer();
    EXPECT_EQ(Scale(), 0.0f) << "a new bubble starts hidden";
    EXPECT_EQ(group->alpha(), 0.0f);
    timer.Show(2.0f, Count());
    tw.StepSeconds(0.3f);
    EXPECT_NEAR(Scale(), 0.01f, 1e-5f);
    EXPECT_EQ(image->fillAmount(), 1.0f) << "the countdown starts after the pop-in";
    // One of the two seconds has been counted, so the fill is half.
    tw.StepSeconds(1.0f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.03f);
    EXPECT_NEAR(timer.RemainingTime(), 1.0f, 0.05f);
    // 0.3 + 1.0 + 1.04 = 2.34 s since Show, just past the end of the countdown at 2.3 s.
    tw.StepSeconds(1.04f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(timer.RemainingTime(), 0.0f);
    tw.StepSeconds(0.22f);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(group->alpha(), 0.0f);
    // Well after the pop-out, to show that the callback doesn't come twice.
    tw.StepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
}

// Disable stops the countdown by switching its object off and on; KillAll ends the tweens under a
// bubble that stays active.
enum class Cut { Disable, KillAll };
struct CutCase {
    // Also used as the name of the generated test, so it may hold only letters, digits and
    // underscores.
    const char* what;
    Cut cut;
    float again;          // duration of the next showing
    float startFill;      // fill when that showing begins counting
    float untilCallback;  // seconds of counting to its callback
};

// Bubbles is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class CutCountdowns : public Bubbles, public ::testing::WithParamInterface<CutCase> {};

// A countdown of 5 s cut after 2 s of counting, then shown again.
TEST_P(CutCountdowns, GoOnOnlyWhenTheSameCountdownIsShownAgain) {
    const CutCase& c = GetParam();
    WorkerTimerUI& timer = Timer();
    int lost = 0;
    timer.Show(5.0f, [&lost] { ++lost; });
    // The pop-in and then 2 s of counting, which leaves 3 of the 5 seconds.
    tw.StepSeconds(0.3f + 2.0f);
    if (c.cut == Cut::Disable) {
        timer.gameObject().SetActive(false);
        timer.gameObject().SetActive(true);
    } else {
        engine::Tweens::KillAll();
    }
    EXPECT_NEAR(timer.RemainingTime(), 3.0f, 0.05f);
    timer.Show(c.again, Count());
    tw.StepSeconds(0.3f);
    // The fill is the time left over the full time. Showing 5 s again goes on at 3 / 5 = 0.6,
    // while another length has to drop the leftover: 3 s kept for a 2 s countdown would give 1.5.
    EXPECT_NEAR(image->fillAmount(), c.startFill, 0.02f);
    // Stops 0.1 s short of the expected callback, and the step further down goes 0.1 s past it, so
    // the callback is pinned to that window.
    tw.StepSeconds(c.untilCallback - 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_LE(image->fillAmount(), 1.0f);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lost, 0) << "a cut countdown never calls back";
}

INSTANTIATE_TEST_SUITE_P(Bubbles, CutCountdowns,
                         ::testing::Values(CutCase{"HiddenSameCountdown", Cut::Disable, 5.0f, 0.6f, 3.0f},
                                           CutCase{"TripSameCountdown", Cut::KillAll, 5.0f, 0.6f, 3.0f},
                                           CutCase{"HiddenThenAnother", Cut::Disable, 2.0f, 1.0f, 2.0f},
                                           CutCase{"TripThenAnother", Cut::KillAll, 8.0f, 1.0f, 8.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Bubbles, ANewShowingWhileAnotherCountdownRunsStartsFromTheFullTime) {
    WorkerTimerUI& timer = Timer();
    // Counts callbacks of the first showing, which the second one replaces.
    int machine = 0;
    // The machine's countdown goes on behind the hidden bubble...
    timer.Show(4.0f, [&machine] { ++machine; });
    tw.StepSeconds(0.3f + 1.0f);
    timer.Hide();
    tw.StepSeconds(0.5f);
    // ...when the next order is taken with the same length of countdown.
    timer.Show(4.0f, Count());
    tw.StepSeconds(0.3f);
    // About 1.5 of the first 4 seconds have been counted by the second Show. Going on from there
    // would start near 0.6, so a full fill shows that a countdown still running is not resumed,
    // even at the same length.
    EXPECT_EQ(image->fillAmount(), 1.0f);
    // 3.8 s of the 4 are not enough; the 0.3 s that follow carry it past the end.
    tw.StepSeconds(3.8f);
    EXPECT_EQ(calls, 0);
    tw.StepSeconds(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(machine, 0);
}

TEST_F(Bubbles, HideLetsTheCountdownFinishAndAZeroCountdownDividesByNothing) {
    WorkerTimerUI& timer = Timer();
    timer.Show(1.0f, Count());
    // 0.3 s of pop-in and 0.2 s of counting. The steps after Hide add 0.3 and 0.6 s, which makes
    // 1.1 s and so passes the end of the countdown.
    tw.StepSeconds(0.5f);
    timer.Hide();
    tw.StepSeconds(0.3f);
    EXPECT_EQ(Scale(), 0.0f);
    tw.StepSeconds(0.6f);
    EXPECT_EQ(calls, 1) << "the hidden countdown still completes";

    timer.Show(0.0f, Count());
    tw.StepSeconds(0.3f);
    // Dividing the time left by the duration would be 0 / 0 here, which gives NaN.
    EXPECT_FALSE(std::isnan(image->fillAmount()));
    tw.StepSeconds(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    // Without a callback the countdown ends with the pop-out alone.
    timer.DebugShow(0.5f);
    // Pop-in, 0.5 s of counting and pop-out take about 1 s. The count stays at 2, so the callback
    // of the earlier showing isn't used again.
    tw.StepSeconds(1.2f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(Bubbles, TheOrderBubbleShowsTheIconAndRestartsItsPopIn) {
    auto& root = Bubble();
    auto& hud = root.AddComponent<CustomerHUD>();
    hud.group = engine::Ref<engine::CanvasGroup>(group);
    hud.iconImage = engine::Ref<engine::Image>(image);
    root.SetActive(true);
    tw.Step();
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(group->alpha(), 0.0f);
    // The settings and sprites are locals that the bubble only refers to; the test compares the
    // sprites by address.
    Shop::Products::Base::ShopMachineSettings gravel, planks;
    engine::Sprite gravelIcon, planksIcon;
    gravel.icon = engine::Ref<engine::Sprite>(&gravelIcon);
    planks.icon = engine::Ref<engine::Sprite>(&planksIcon);
    hud.Show(&gravel);
    tw.StepSeconds(0.32f);
    EXPECT_EQ(image->sprite.get(), &gravelIcon);
    EXPECT_NEAR(Scale(), 0.01f, 1e-5f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-5f);
    hud.Show(&planks);
    // Checked before any frame has run, so Show itself has to reset the scale and swap the icon.
    EXPECT_EQ(Scale(), 0.0f) << "the second showing pops in again from nothing";
    EXPECT_EQ(image->sprite.get(), &planksIcon);
    tw.StepSeconds(0.32f);
    hud.Hide();
    tw.StepSeconds(0.22f);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(group->alpha(), 0.0f);
}
