/*
 * Follows a level-end screen from the level event to the player's choice. An event arms the
 * screen, two real seconds later it fades in while its panel pops up, a tap raises the main-button
 * list at once, and the end of the hide animation raises the next or retry list. The fixture
 * builds a small screen by hand and counts those three lists. Times are multiples of the 0.0625 s
 * frame, which lets the tests check just before and just after each change.
 */
#include "framework/ui/LevelEndUI.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/UIEvents.h"
#include "framework/tween/TweenGroup.h"
#include "tests/framework/ui/ScreenFixture.h"

using Brackwell::Events::LevelEvents;
using Brackwell::Events::UIEvents;
using Brackwell::UI::LevelEndUI;
using Brackwell::Utilities::Tween::TweenGroup;
using Brackwell::Utilities::Tween::TweenSetup;
using Brackwell::Utilities::Tween::TweenType;

namespace {

class LevelEndUITest : public screen_testing::ScreenTest {
protected:
    // The base SetUp comes first because it creates the canvas that screens are built under.
    void SetUp() override {
        ScreenTest::SetUp();
        ids[0] = UIEvents::OnLevelEndMainButtonClicked.AddListener([this] { ++mainClicks; });
        ids[1] = UIEvents::OnNextLevelClicked.AddListener([this] { ++nextClicks; });
        ids[2] = UIEvents::OnRetryLevelClicked.AddListener([this] { ++retryClicks; });
    }
    // The listeners capture this fixture, and the event lists are static, so they are removed
    // before the fixture is destroyed.
    void TearDown() override {
        UIEvents::OnLevelEndMainButtonClicked.RemoveListener(ids[0]);
        UIEvents::OnNextLevelClicked.RemoveListener(ids[1]);
        UIEvents::OnRetryLevelClicked.RemoveListener(ids[2]);
        ScreenTest::TearDown();
    }

    // A level-end screen as a scene would hold it: next over the lower half,
    // retry over the upper half, a panel that pops in (group A) and shrinks
    // away (group B), whose end is wired to OnSelectionCompleted.
    LevelEndUI& Make(LevelEndUI::LevelEndType type, bool withRetry = true) {
        engine::GameObject& go = ScreenObject(type == LevelEndUI::LevelEndType::Success ? "Win" : "Lose");
        engine::Button& next = HalfButton(go, "Next", 0.0f);
        label = &Label(next.gameObject(), "Continue");
        engine::Button* retry = withRetry ? &HalfButton(go, "Retry", 0.5f) : nullptr;
        panel = &world.Create("Panel", &go.transform()).transform();
        // Starts at scale 0, the value group B returns to, so the pop is visible as a change from
        // 0 to 1.
        panel->SetLocalScale(engine::Vector3{0.0f});

        auto& group = go.AddComponent<TweenGroup>();
        // The screen has to start group A itself when the level ends; playing on activation would
        // pop the panel at once.
        group.playOnEnable = false;
        TweenSetup pop;
        pop.type = TweenType::Scale;
        pop.tweenerTransform = panel;
        pop.targetFloat = 1.0f;
        pop.duration = 0.25f;
        group.groupA.push_back(pop);
        TweenSetup shrink = pop;
        shrink.targetFloat = 0.0f;
        shrink.tweenCallback = true;
        // The call is bound by component and method name, as text. Renaming either in the class
        // without changing it here would cut the link that hands the player's choice on.
        shrink.onComplete.calls.push_back({engine::Ref<engine::GameObject>(&go), "LevelEndUI", "OnSelectionCompleted", {}});
        group.groupB.push_back(shrink);

        // The fields are set while the object is inactive, so the screen finds its buttons and
        // label when it wakes.
        auto& screen = go.AddComponent<LevelEndUI>();
        screen.levelEndType = type;
        screen.nextLevel = &next;
        screen.nextLevelTMP = label;
        screen.retryLevel = retry;
        screen.showDuration = 0.25f;
        go.SetActive(true);
        world.Step();  // first frame: the buttons are wired
        canvasGroup = go.GetComponent<engine::CanvasGroup>();
        return screen;
    }
    // Anchors the button to half of its parent. On the 1080 x 1920 screen, bottom 0 covers y from
    // 0 to 960 and bottom 0.5 covers 960 to 1920, so the taps at y 480 and 1440 below hit their
    // centres.
    engine::Button& HalfButton(engine::GameObject& parent, const std::string& name, float bottom) {
        engine::GameObject& go = world.Create(name, &parent.transform());
        auto& rect = go.AddComponent<engine::RectTransform>();
        rect.Stretch();
        rect.SetAnchorMin({0.0f, bottom});
        rect.SetAnchorMax({1.0f, bottom + 0.5f});
        go.AddComponent<engine::Image>();
        return go.AddComponent<engine::Button>();
    }
    void TapNext() {
        engine::ScriptedInput::Tap({540.0f, 480.0f});
        // Two frames: the finger goes down in the first and up in the second.
        world.Step(2);
    }
    void TapRetry() {
        engine::ScriptedInput::Tap({540.0f, 1440.0f});
        world.Step(2);
    }
    // The level ends and the screen comes fully in.
    void EndAndShow(void (*raise)()) {
        raise();
        // 37 frames: 32 for the two-second wait, 4 for the fade and 1 to spare.
        Frames(2.0f + 0.25f + 0.0625f);
    }
    // Static, so that their addresses fit the plain function pointer EndAndShow takes.
    static void Completed() { LevelEvents::OnCompleted.Raise(); }
    static void Failed() { LevelEvents::OnFailed.Raise(); }

    int mainClicks = 0, nextClicks = 0, retryClicks = 0;
    engine::Event<>::ListenerId ids[3] = {};
    engine::Text* label = nullptr;
    engine::Transform* panel = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
};

TEST_F(LevelEndUITest, ShowsTwoSecondsAfterCompletionWithItsShowAnimation) {
    Make(LevelEndUI::LevelEndType::Success);
    Completed();
    // 31 frames, one short of the two seconds, so nothing may have moved yet.
    Frames(1.9375f);
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.0f);
    // Six more frames make 37, enough for the wait and for both 0.25 s animations.
    Frames(0.375f);
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_TRUE(canvasGroup->interactable);
}

TEST_F(LevelEndUITest, APausedGameStillShowsTheScreenAfterTwoRealSeconds) {
    Make(LevelEndUI::LevelEndType::Success);
    // At time scale 0 the wait still runs out, since it counts real time, but the fade that
    // follows stays at its first value until the scale is restored.
    engine::Time::SetTimeScale(0.0f);
    Completed();
    Frames(2.125f);
    EXPECT_TRUE(engine::Tweens::IsTweening(*canvasGroup)) << "the fade has begun";
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 0.0f) << "but runs on game time";
    engine::Time::SetTimeScale(1.0f);
    Frames(0.3125f);
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 1.0f);
}

TEST_F(LevelEndUITest, NextRaisesItsListsOnceAndOnlyWhenTheHideAnimationEnds) {
    Make(LevelEndUI::LevelEndType::Success);
    // The screen is there but the level has not ended, so this tap lands where the button is and
    // must do nothing.
    TapNext();
    EXPECT_EQ(mainClicks, 0) << "a hidden screen takes no click";
    EndAndShow(&Completed);

    engine::ScriptedInput::Tap({540.0f, 480.0f});
    world.Step(2);
    EXPECT_EQ(mainClicks, 1);
    EXPECT_EQ(nextClicks, 0) << "not before the hide animation ends";
    // Comes while the hide animation is still running. The first choice is already taken, so the
    // main list must not be raised again.
    TapNext();  // a double tap
    EXPECT_EQ(mainClicks, 1);
    // With the two frames of the second tap, this takes the 0.25 s shrink past its end.
    Frames(0.25f);
    EXPECT_EQ(nextClicks, 1);
    EXPECT_EQ(retryClicks, 0);
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.0f);
    EXPECT_TRUE(world.log().Contains("[LevelEndUI] Next level clicked!"));
    Frames(1.0f);
    EXPECT_EQ(nextClicks, 1) << "the hide animation ends once";
}

TEST_F(LevelEndUITest, RetryRaisesTheRetryList) {
    Make(LevelEndUI::LevelEndType::Fail);
    EndAndShow(&Failed);
    TapRetry();
    EXPECT_EQ(mainClicks, 1);
    Frames(0.375f);
    EXPECT_EQ(retryClicks, 1);
    EXPECT_EQ(nextClicks, 0);
    EXPECT_TRUE(world.log().Contains("Retry level clicked!"));
}

TEST_F(LevelEndUITest, AScreenWithoutRetryOnlyOffersNext) {
    Make(LevelEndUI::LevelEndType::Success, false);
    EndAndShow(&Completed);
    // Taps the place where retry would be; with no button there, nothing is counted.
    TapRetry();
    EXPECT_EQ(mainClicks, 0);
    TapNext();
    EXPECT_EQ(mainClicks, 1);
}

TEST_F(LevelEndUITest, TheNextCaptionFollowsTheJob) {
    LevelEndUI& screen = Make(LevelEndUI::LevelEndType::Success);
    EXPECT_EQ(screen.GetNextLevelText(), "Continue");
    bool vip = true;
    // The lambda reads vip by reference, so changing the local later changes the answer without
    // setting a new query.
    LevelEndUI::SetJobForVIPQuery([&vip] { return vip; });
    Completed();
    // The caption is set inside the event call; no frame has run since.
    EXPECT_EQ(label->text(), "Get Payment");
    vip = false;
    Completed();
    EXPECT_EQ(label->text(), "Continue") << "the caption the label had at wake-up";
}

TEST_F(LevelEndUITest, AFailScreenKeepsItsCaptionAndIgnoresCompletion) {
    Make(LevelEndUI::LevelEndType::Fail);
    // The query says yes, so a caption that still reads "Continue" after the failure shows that a
    // fail screen does not ask it.
    LevelEndUI::SetJobForVIPQuery([] { return true; });
    Completed();
    Frames(2.5f);
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 0.0f);
    Failed();
    EXPECT_EQ(label->text(), "Continue");
    Frames(2.5f);
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 1.0f);
}

TEST_F(LevelEndUITest, ADisabledScreenIsNotArmedAndAReshownOneTakesANewChoice) {
    LevelEndUI& screen = Make(LevelEndUI::LevelEndType::Success);
    // While disabled the screen misses the completion altogether: enabling it later does not bring
    // the screen up until the event is raised again.
    screen.SetEnabled(false);
    Completed();
    Frames(2.5f);
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 0.0f);

    screen.SetEnabled(true);
    EndAndShow(&Completed);
    TapNext();
    Frames(0.5f);
    EXPECT_EQ(nextClicks, 1);
    // Showing the screen again clears the choice made before, which is why the second tap counts.
    EndAndShow(&Completed);
    TapNext();
    EXPECT_EQ(mainClicks, 2) << "shown again, it takes a new choice";
}

TEST_F(LevelEndUITest, WarnsWhenThereIsNoHideAnimationToHandTheChoiceOn) {
    engine::GameObject& go = ScreenObject("Bare");
    // Has neither a tween group nor buttons, so both warnings are expected by the end of the first
    // frame.
    go.AddComponent<LevelEndUI>();
    go.SetActive(true);
    world.Step();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "no hide animation"));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "No next button"));
}

// The query is set by the shop of one game; the next game has no shop yet.
TEST(LevelEndJob, ANewGameDoesNotAskTheLastGamesShop) {
    {
        // The inner scope ends the first world before the second begins.
        testing_support::TestWorld first;
        LevelEndUI::SetJobForVIPQuery([] { return true; });
        EXPECT_TRUE(LevelEndUI::IsJobForVIP());
    }
    // The query is static and would outlive its game; in a new world the answer must be back to
    // false.
    testing_support::TestWorld second;
    EXPECT_FALSE(LevelEndUI::IsJobForVIP());
}

}  // namespace
