/*
 * Drives two touch hints through scripted input and checks what a player would see: a hand that
 * traces a path until the first touch, and a pointer that sits by the finger. Both fixtures build
 * their object inactive, fill in its fields, then activate it, because the components read their
 * setup when they wake. Time moves only by stepping the world in frames of 0.0625 s, so each wait
 * is a whole number of frames.
 */
#include "engine/tween/Tweens.h"
#include "framework/events/InputEvents.h"
#include "framework/events/LevelEvents.h"
#include "framework/tween/TweenGroup.h"
#include "framework/ui/HandGestureUI.h"
#include "framework/ui/HandUI.h"
#include "tests/framework/ui/ScreenFixture.h"

using Brackwell::Events::InputEvents;
using Brackwell::Events::LevelEvents;
using Brackwell::UI::HandGestureUI;
using Brackwell::UI::HandUI;
using Brackwell::Utilities::Tween::TweenGroup;
using Brackwell::Utilities::Tween::TweenSetup;
using Brackwell::Utilities::Tween::TweenType;

namespace {

class HandGestureUITest : public screen_testing::ScreenTest {
protected:
    // Builds the gesture with its path points 100 units apart along x: three points lie at 100,
    // 200 and 300. Zero points leaves an empty path parent, which the hint has to cope with.
    HandGestureUI& Make(int points) {
        engine::GameObject& go = ScreenObject("Gesture");
        tip = &world.Create("Hand", &go.transform()).transform();
        path = &world.Create("Path", &go.transform()).transform();
        for (int i = 0; i < points; ++i)
            world.Create("P" + std::to_string(i), path).transform().SetLocalPosition({100.0f * (i + 1), 0.0f, 0.0f});
        auto& hint = go.AddComponent<HandGestureUI>();
        hint.handTip = tip;
        hint.pathParent = path;
        hint.showDuration = 0.25f;
        hint.hideDuration = 0.25f;
        // Waking comes last, once the tip, path and durations are in place.
        go.SetActive(true);
        group = go.GetComponent<engine::CanvasGroup>();
        return hint;
    }
    engine::Transform* tip = nullptr;
    engine::Transform* path = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(HandGestureUITest, TracesThePathUntilTheFirstTouchThenFadesAway) {
    HandGestureUI& hint = Make(3);
    Frames(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_GT(tip->localPosition().x, 0.0f) << "the hand moves along the path";
    // 64 frames, far longer than one look at the start needs, so a tween still running here shows
    // that the trace repeats.
    Frames(4.0f);
    EXPECT_TRUE(engine::Tweens::IsTweening(*tip)) << "over and over";

    // The finger stays down through the checks below, so the press alone must end the hint,
    // without waiting for a release.
    engine::ScriptedInput::Press({10.0f, 10.0f});
    world.Step();
    EXPECT_FALSE(hint.isActive());
    // Five frames: four for the 0.25 s fade and one to spare.
    Frames(0.3125f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(engine::Tweens::IsTweening(*tip)) << "the hand stops once the fade is done";
    engine::ScriptedInput::Release();
    world.Step();
}

TEST_F(HandGestureUITest, AGestureWithoutPointsStillShowsAndWaitsForATouch) {
    HandGestureUI& hint = Make(0);
    Frames(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(hint.isActive());
    Tap();
    EXPECT_FALSE(hint.isActive());
    Frames(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(HandGestureUITest, ATapFromTheLevelFadesItButKeepsItWaitingAndALoadRearmsIt) {
    HandGestureUI& hint = Make(2);
    Frames(0.5f);
    // Raises the tap event directly, with no touch on the screen. That fades the hint but leaves
    // it active, unlike the real touch further down.
    InputEvents::Tap({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(hint.isActive());
    Frames(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    Tap();
    EXPECT_FALSE(hint.isActive());
    // The load makes the hint active again within the call, before any frame runs, and leaves its
    // alpha alone.
    LevelEvents::OnLoaded.Raise();
    EXPECT_TRUE(hint.isActive());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "not shown again by it";

    hint.gameObject().SetActive(false);
    EXPECT_FALSE(engine::Tweens::IsTweening(*tip));
    // Deactivating must also unsubscribe, or the events would go on calling a hint that is
    // switched off.
    EXPECT_FALSE(InputEvents::OnTap.Contains(&hint, &HandGestureUI::OnTap));
    EXPECT_FALSE(LevelEvents::OnLoaded.Contains(&hint, &HandGestureUI::ResetLevel));
}

class HandUITest : public screen_testing::ScreenTest {
protected:
    HandUI& Make(bool disableOnBuild) {
        engine::GameObject& go = world.Create("Hand", &canvasObject->transform());
        go.SetActive(false);
        pointer = &world.Create("Pointer", &go.transform()).transform();
        auto& group = go.AddComponent<TweenGroup>();
        // Keeps the group from playing on activation, so the pointer's scale stays at 1 until the
        // hand starts a group itself.
        group.playOnEnable = false;
        TweenSetup grow;
        grow.type = TweenType::Scale;
        grow.tweenerTransform = pointer;
        grow.targetFloat = 2.0f;
        grow.duration = 0.25f;
        group.groupA.push_back(grow);
        // Copies the type, target and duration from grow, so only the end scale differs.
        TweenSetup shrink = grow;
        shrink.targetFloat = 0.5f;
        group.groupB.push_back(shrink);
        auto& hand = go.AddComponent<HandUI>();
        hand.pointer = pointer;
        hand.disableOnBuild = disableOnBuild;
        go.SetActive(true);
        // Runs the first frame, after which the tests expect the pointer to be hidden.
        world.Step();
        return hand;
    }
    engine::Transform* pointer = nullptr;
};

TEST_F(HandUITest, FollowsTheFingerWhileItTouches) {
    Make(false);
    EXPECT_FALSE(pointer->gameObject().activeSelf());
    engine::ScriptedInput::Press({100.0f, 200.0f});
    world.Step();
    EXPECT_TRUE(pointer->gameObject().activeSelf());
    // The pointer sits 10 units above the finger: a touch at y 200 puts it at 210.
    EXPECT_EQ(pointer->position(), (engine::Vector3{100.0f, 210.0f, 0.0f}));
    engine::ScriptedInput::Move({300.0f, 400.0f});
    Frames(0.25f);
    EXPECT_EQ(pointer->position(), (engine::Vector3{300.0f, 410.0f, 0.0f}));
    EXPECT_FLOAT_EQ(pointer->localScale().x, 2.0f);
    engine::ScriptedInput::Release();
    // Five frames cover the four of the shrink to 0.5.
    Frames(0.3125f);
    EXPECT_FLOAT_EQ(pointer->localScale().x, 0.5f) << "group B hides it";
}

TEST_F(HandUITest, DisabledOnBuildItNeverShows) {
    HandUI& hand = Make(true);
    EXPECT_FALSE(hand.isEnabled());
    engine::ScriptedInput::Press({100.0f, 200.0f});
    Frames(0.5f);
    EXPECT_FALSE(pointer->gameObject().activeSelf());
    // A scale still at 1 shows that neither group ran.
    EXPECT_FLOAT_EQ(pointer->localScale().x, 1.0f);
    engine::ScriptedInput::Release();
    world.Step();
}

}  // namespace
