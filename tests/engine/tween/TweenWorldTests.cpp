/*
 * Runs tweens inside whole test worlds, where they share frames with components, routines, time
 * scaling and object destruction. In a frame, Update callbacks come first, then the tweens
 * advance, then waiting routines resume. Tests set up objects, start tweens through
 * TransformTweens, Tweens or a path component, and step the world before reading transforms. The
 * static Tweens calls act on the tweens of the current world, so the last tests check what happens
 * to them when one world ends and another begins.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenPathComponent.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Ease;
using engine::TransformTweens;
using engine::Tweens;
using engine::Vector3;

namespace {

// An eighth of a second is exact in binary, so four frames add up to exactly 0.5 s.
constexpr float kDt = 0.125f;

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

// Starts a move in its every-frame callback and waits for it in a routine.
class Mover : public engine::Behaviour {
public:
    // Set by the test and cleared by Update, so one request starts one move.
    bool startMove = false;
    // -1 stands for not yet happened, here and in completedFrame.
    int resumedFrame = -1;
    int completedFrame = -1;
    engine::TweenHandle tween;

protected:
    void Update() override {
        if (!startMove) return;
        startMove = false;
        // The completion callback keeps a pointer to this component, so the component has to live
        // until the tween ends or is dropped.
        tween = TransformTweens::MoveX(transform(), 4.0f, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
            completedFrame = engine::Time::frameCount();
        });
        StartRoutine(WaitForMove(tween));
    }

private:
    // The handle is taken by value so that the coroutine keeps its own copy while suspended; a
    // reference could outlive what it points to.
    engine::Routine WaitForMove(engine::TweenHandle handle) {
        co_await handle;
        resumedFrame = engine::Time::frameCount();
    }
};

TEST(TweenWorld, TweensRunInTheFrameAfterTheEveryFrameCallbacksAndRoutinesSeeThemFinish) {
    testing_support::TestWorld w(kDt);
    auto& go = w.Create("Mover");
    auto& mover = go.AddComponent<Mover>();
    // A frame with no request lets the new component settle before the one being measured.
    w.Step();
    mover.startMove = true;
    w.Step();  // made in this frame's update, advanced in this frame's tweens
    // One frame is a quarter of the 0.5 s move, so x is already 1; starting a frame late would
    // leave it at 0.
    EXPECT_FLOAT_EQ(go.transform().position().x, 1.0f);
    w.Step(3);
    EXPECT_FLOAT_EQ(go.transform().position().x, 4.0f);
    // Both frame numbers begin at -1, so without this check the comparison below would pass even
    // if neither event had happened.
    EXPECT_GE(mover.completedFrame, 0);
    EXPECT_EQ(mover.resumedFrame, mover.completedFrame);  // same frame: tweens come before routines
}

TEST(TweenWorld, GameTimeAndRealTime) {
    testing_support::TestWorld w(kDt);
    auto& a = w.Create("A");
    auto& b = w.Create("B");
    TransformTweens::MoveY(a.transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    TransformTweens::MoveY(b.transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    // A scale of 0 stops game time only. B still gets 4 * 0.125 = 0.5 s of real time.
    engine::Time::SetTimeScale(0.0f);
    w.Step(4);
    EXPECT_EQ(a.transform().position().y, 0.0f);
    EXPECT_FLOAT_EQ(b.transform().position().y, 0.5f);
}

TEST(TweenWorld, ADestroyedObjectTakesItsTweensWithItQuietly) {
    testing_support::TestWorld w(kDt);
    auto& go = w.Create("Crate");
    int completes = 0;
    TransformTweens::Scale(go.transform(), 0.0f, 1.0f).OnComplete([&] { ++completes; });
    TransformTweens::Move(go.transform(), {0, 5, 0}, 1.0f).OnComplete([&] { ++completes; });
    w.Step(2);
    EXPECT_TRUE(Tweens::IsTweening(go.transform()));
    engine::Destroy(go);
    // Ten more frames take the total to 1.5 s, past the end of both 1 s tweens, so a surviving one
    // would have completed by now.
    w.Step(10);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(w.log().Count(engine::LogLevel::Warning) + w.log().Count(engine::LogLevel::Error), 0);
}

TEST(TweenWorld, TweensKeepRunningOnInactiveObjects) {
    testing_support::TestWorld w(kDt);
    auto& go = w.Create("Hidden");
    TransformTweens::MoveZ(go.transform(), 2.0f, 0.5f).SetEase(Ease::Linear);
    go.SetActive(false);
    w.Step(2);
    EXPECT_FLOAT_EQ(go.transform().position().z, 1.0f);
}

TEST(TweenWorld, TransformKindsEndWhereTheyShould) {
    testing_support::TestWorld w(kDt);
    auto& parent = w.Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& child = w.Create("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 2, 3});
    auto& t = child.transform();
    TransformTweens::LocalMoveX(t, 2.0f, 0.5f).SetRelative();                 // x 1 -> 3 (local)
    TransformTweens::ScaleY(t, 0.0f, 0.5f);                                   // y only
    TransformTweens::LocalRotate(t, {0, 0, 90}, 0.5f);
    // Punch and shake are offsets that die out, so the parent must finish with the scale and
    // rotation it had.
    TransformTweens::PunchScale(parent.transform(), {0.2f, 0.2f, 0.2f}, 0.5f, 7, 1.0f);
    TransformTweens::ShakeRotation(parent.transform(), 0.5f, {0, 0, 15});
    // Four frames are 0.5 s, so the five tweens end together in this step.
    w.Step(4);
    EXPECT_NEAR(t.localPosition().x, 3.0f, 1e-5f);
    // The parent's 10 plus the local 3. This holds only if the parent's punch and shake have left
    // nothing behind.
    EXPECT_NEAR(t.position().x, 13.0f, 1e-4f);
    EXPECT_EQ(t.localScale(), (Vector3{1, 0, 1}));
    EXPECT_LT(engine::Angle(t.localRotation(), engine::QuaternionFromEuler({0, 0, 90})), 0.05f);
    EXPECT_EQ(parent.transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_LT(engine::Angle(parent.transform().localRotation(), engine::Quaternion{1, 0, 0, 0}), 0.05f);
}

TEST(TweenWorld, WorldPathThroughAMovedParent) {
    testing_support::TestWorld w(kDt);
    auto& parent = w.Create("Rig");
    parent.transform().SetPosition({0, 0, 5});
    auto& hand = w.Create("Hand", &parent.transform());
    engine::PathOptions options;
    options.type = engine::PathType::Linear;
    options.lookAhead = true;
    // The waypoints are world positions although the hand has a parent. The path begins at the
    // hand's own place, z = 5, so its legs are 5 and 4 units long.
    TransformTweens::Path(hand.transform(), {{0, 0, 10}, {4, 0, 10}}, 1.0f, options).SetEase(Ease::Linear);
    w.Step(2);  // a quarter of 9 units: on the first leg
    // 9 / 4 = 2.25 units from z = 5. With lookAhead on, the hand also faces along this leg.
    EXPECT_NEAR(hand.transform().position().z, 7.25f, 1e-4f);
    EXPECT_LT(engine::Angle(hand.transform().rotation(), engine::LookRotation({0, 0, 1})), 0.5f);
    w.Step(6);
    EXPECT_LT(Distance(hand.transform().position(), {4, 0, 10}), 1e-4f);
}

TEST(TweenWorld, PathComponentPlaysItsEditableWaypoints) {
    testing_support::TestWorld w(kDt);
    auto& go = w.Create("Animal");
    auto& path = go.AddComponent<engine::TweenPathComponent>();
    path.pathType = engine::PathType::Linear;
    path.waypoints = {{0, 0, 2}, {0, 0, 4}};
    // The path is now 6 units long, from the origin through z = 2 to z = 6. At 3 units a second it
    // takes 2 s, or 16 frames.
    path.waypoints.back().z = 6.0f;  // edited in place before the tween exists
    path.duration = 3.0f;            // units per second
    path.isSpeedBased = true;
    path.ease = Ease::Linear;
    int starts = 0, completes = 0;
    path.onStart.AddListener([&] { ++starts; });
    path.onComplete.AddListener([&] { ++completes; });
    // The tween is built from the fields as they stand here, so they have to be set before this
    // call.
    engine::TweenHandle tween = path.GetTween();
    w.Step(2);
    EXPECT_EQ(go.transform().position(), (Vector3{0, 0, 0}));  // built paused
    path.Play();
    w.Step(8);  // 1 s: 3 units
    EXPECT_NEAR(go.transform().position().z, 3.0f, 1e-4f);
    EXPECT_EQ(starts, 1);
    w.Step(8);
    EXPECT_NEAR(go.transform().position().z, 6.0f, 1e-4f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenWorld, PathComponentIsRegisteredForSceneData) {
    const engine::TypeRecord* record = engine::TypeRegistry::Find("TweenPathComponent");
    // An assertion that stops the test, because the record is dereferenced below.
    ASSERT_NE(record, nullptr);
    // Fields are looked up by their names as text, so renaming one in the registration fails here.
    for (const char* field : {"waypoints", "duration", "isSpeedBased", "ease", "pathType", "onStart", "onComplete"})
        EXPECT_NE(record->FindField(field), nullptr) << field;
    EXPECT_NE(record->FindOperation("Play"), nullptr);
}

TEST(TweenWorld, EachWorldHasItsOwnTweens) {
    engine::TweenHandle survivor;
    {
        testing_support::TestWorld w(kDt);
        auto& go = w.Create("A");
        // Ten seconds long and not stepped at all, so only the end of the world can make it
        // inactive.
        survivor = TransformTweens::MoveX(go.transform(), 1.0f, 10.0f);
        EXPECT_EQ(Tweens::ActiveCount(), 1);
    }
    EXPECT_FALSE(survivor.IsActive());  // went with its world
    testing_support::TestWorld w(kDt);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A tween made while no game runs waits in a spare manager that nothing
// advances; the next game must not inherit it or what its callback holds.
TEST(TweenWorld, ATweenMadeWithNoGameRunningIsDroppedByTheNextGame) {
    auto held = std::make_shared<int>(0);
    bool called = false;
    // The lambda copies the shared pointer, which makes the use count tell whether the callback
    // still exists.
    Tweens::DelayedCall(0.1f, [held, &called] { called = true; });
    EXPECT_EQ(held.use_count(), 2);
    testing_support::TestWorld w(kDt);
    EXPECT_EQ(held.use_count(), 1) << "the new game let go of the old tween's captures";
    // Half a second is well past the 0.1 s delay, so an inherited call would have fired.
    w.Step(4);
    EXPECT_FALSE(called);
}

}  // namespace
