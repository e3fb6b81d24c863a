/*
 * Fills the two lists of a TweenGroup with TweenSetup entries, plays them and advances a TestWorld
 * by fixed steps, then compares positions, scales, colours, log lines or tween counts with values
 * worked out by hand. The first play of an entry builds its tween and keeps it; a later play
 * restarts that tween, unless it was killed in between. Playing one list pauses the other, and
 * enabling the component can start a play by itself. Most tests therefore add the component first,
 * fill the lists, and only then call a play method. The last test reads its setups from a stock
 * template instead of building them.
 */
#include "framework/tween/TweenGroup.h"

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Brackwell::Utilities::Tween::TweenGroup;
using Brackwell::Utilities::Tween::TweenSetup;
using Brackwell::Utilities::Tween::TweenType;
using engine::Vector3;

namespace {

// An exact binary step, so that times add up without rounding.
constexpr float kDt = 0.125f;

// Eight steps make one second. A one-second MoveX to x = 4 thus gains 0.5 a step, which is where
// expected positions such as 1 after two steps and 2 after four come from. They hold only while
// the default ease is linear.
class TweenGroupTest : public ::testing::Test {
protected:
    TweenGroupTest() : world(kDt) {}

    // The component is added to an active object while its lists are still empty, so entries
    // pushed afterwards wait for an explicit play. Each call creates another object, which lets
    // one test hold several independent groups.
    TweenGroup& Group() {
        auto& go = world.Create("Panel");
        auto& group = go.AddComponent<TweenGroup>();
        return group;
    }
    // The setup keeps a pointer to the transform, so the target has to live as long as the setup
    // is played. Fields not set here, such as delay and ease, keep their defaults.
    static TweenSetup MoveX(engine::Transform& t, float x, float duration = 1.0f) {
        TweenSetup s;
        s.type = TweenType::LocalMove;
        s.tweenerTransform = &t;
        s.targetVector3 = {x, 0.0f, 0.0f};
        s.duration = duration;
        return s;
    }

    // GoogleTest builds a new fixture for each test, so objects and log lines are not carried over
    // through this member. ActiveCount is static, though: its checks rely on no tween being left
    // from an earlier test.
    testing_support::TestWorld world;
};

TEST_F(TweenGroupTest, FirstPlayBuildsAndASecondPlayRestartsTheSameTweenDelayIncluded) {
    auto& target = world.Create("Target").transform();
    TweenGroup& group = Group();
    group.groupA.push_back(MoveX(target, 4.0f));
    group.groupA[0].delay = 0.25f;

    group.PlayGroupA();
    ASSERT_TRUE(group.groupA[0].HasTween());
    // The handle is kept so that later comparisons can tell a restarted tween from a newly built
    // one; positions alone would look the same for both.
    engine::TweenHandle first = group.groupA[0].tween();
    world.Step(2);  // the delay
    EXPECT_FLOAT_EQ(target.localPosition().x, 0.0f);
    world.Step(4);  // half the run
    EXPECT_FLOAT_EQ(target.localPosition().x, 2.0f);

    // Played again at x = 2, halfway through, so both the jump back to 0 and the second wait of
    // two steps can be seen.
    group.PlayGroupA();
    EXPECT_TRUE(group.groupA[0].tween() == first) << "the kept tween is replayed, not rebuilt";
    EXPECT_FLOAT_EQ(target.localPosition().x, 0.0f) << "back to its start";
    world.Step(2);
    EXPECT_FLOAT_EQ(target.localPosition().x, 0.0f) << "the delay runs again";
    world.Step(8);
    EXPECT_FLOAT_EQ(target.localPosition().x, 4.0f);

    // Kept after completion: a play after the end restarts it too.
    EXPECT_TRUE(group.groupA[0].HasTween());
    group.PlayGroupA();
    EXPECT_TRUE(group.groupA[0].tween() == first);
    EXPECT_FLOAT_EQ(target.localPosition().x, 0.0f);
}

TEST_F(TweenGroupTest, PlayingAnEmptyGroupChangesNothing) {
    auto& target = world.Create("Target").transform();
    TweenGroup& group = Group();
    group.groupB.push_back(MoveX(target, 4.0f));
    group.PlayGroupB();
    world.Step(2);
    group.PlayGroupA();  // group A is empty: B must go on
    EXPECT_TRUE(group.groupB[0].tween().IsPlaying());
    // B has now run four steps, 0.5 s, and stands at 2. Had the empty play paused it, it would
    // still be at 1.
    world.Step(2);
    EXPECT_FLOAT_EQ(target.localPosition().x, 2.0f);

    TweenGroup& empty = Group();
    empty.PlayGroupA();
    empty.PlayGroupB();
    empty.PauseGroups();
    empty.ResumeGroups();
    empty.ResetGroups();
    // The one live tween is B's in the first group, only half done. The calls on the empty group
    // neither added a tween nor touched another group's.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1);
}

TEST_F(TweenGroupTest, PlayingBPausesAWhereItIsAndALaterPlayOfARestartsIt) {
    auto& a = world.Create("A").transform();
    auto& b = world.Create("B").transform();
    TweenGroup& group = Group();
    group.groupA.push_back(MoveX(a, 4.0f));
    group.groupB.push_back(MoveX(b, 8.0f));

    group.PlayGroupA();
    world.Step(2);
    EXPECT_FLOAT_EQ(a.localPosition().x, 1.0f);
    group.PlayGroupB();
    // B moves 8 units in a second, so four steps take it to 4, while A keeps the 1 it reached in
    // its two steps.
    world.Step(4);
    EXPECT_FLOAT_EQ(a.localPosition().x, 1.0f) << "A waits where it was";
    EXPECT_FLOAT_EQ(b.localPosition().x, 4.0f);

    // Now the switch goes the other way. A resumed A would read 1 here and 2 after two more steps;
    // a restarted one reads 0 and then 1.
    group.PlayGroupA();
    EXPECT_FALSE(group.groupB[0].tween().IsPlaying());
    EXPECT_FLOAT_EQ(a.localPosition().x, 0.0f) << "A starts over";
    world.Step(2);
    EXPECT_FLOAT_EQ(a.localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(b.localPosition().x, 4.0f);
}

TEST_F(TweenGroupTest, PauseResumeAndResetReachBothGroups) {
    auto& a = world.Create("A").transform();
    TweenGroup& group = Group();
    group.groupA.push_back(MoveX(a, 4.0f));
    group.PlayGroupA();
    world.Step(2);
    group.PauseGroups();
    world.Step(2);
    EXPECT_FLOAT_EQ(a.localPosition().x, 1.0f);
    // The two paused steps do not count. Two steps before the pause and two after it make 0.5 s,
    // hence 2; had time run on underneath, the result would be 3.
    group.ResumeGroups();
    world.Step(2);
    EXPECT_FLOAT_EQ(a.localPosition().x, 2.0f);
    group.ResetGroups();
    EXPECT_FLOAT_EQ(a.localPosition().x, 0.0f);
    world.Step(2);
    EXPECT_FLOAT_EQ(a.localPosition().x, 0.0f) << "a rewind does not play";
}

TEST_F(TweenGroupTest, ScaleValueIsUniformOrTheVector) {
    struct Case {
        TweenType type;
        bool uniform;
        Vector3 expected;
    };
    // Both target fields are filled with different values in each case, so the final scale shows
    // which of them the flag selected.
    const Case cases[] = {
        {TweenType::Scale, true, {1.2f, 1.2f, 1.2f}},
        {TweenType::Scale, false, {2.0f, 3.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        auto& target = world.Create("Target").transform();
        TweenGroup& group = Group();
        TweenSetup s;
        s.type = c.type;
        s.tweenerTransform = &target;
        s.uniformScale = c.uniform;
        s.targetFloat = 1.2f;
        s.targetVector3 = {2.0f, 3.0f, 4.0f};
        s.duration = 0.5f;
        group.groupA.push_back(s);
        group.PlayGroupA();
        // Five steps are 0.625 s, past the 0.5 s duration, so the end value is compared and not a
        // point on the way.
        world.Step(5);
        EXPECT_NEAR(glm::length(target.localScale() - c.expected), 0.0f, 1e-5f) << "uniform " << c.uniform;
    }
}

TEST_F(TweenGroupTest, PunchScaleAlwaysVibratesTenTimes) {
    auto& mine = world.Create("Mine").transform();
    auto& reference = world.Create("Reference").transform();
    TweenGroup& group = Group();
    TweenSetup s;
    s.type = TweenType::PunchScale;
    s.tweenerTransform = &mine;
    s.targetFloat = 0.5f;
    // Set to a value other than 10 on purpose: the setup's own vibrato must have no effect on the
    // result.
    s.vibrato = 3;
    s.duration = 1.0f;
    group.groupA.push_back(s);
    group.PlayGroupA();
    // Started with no step after PlayGroupA, so both tweens have the same age in each frame. The
    // scalar 0.5 of the setup corresponds to 0.5 on all three axes here, and the ease is set to
    // linear to match the setup's.
    engine::TransformTweens::PunchScale(reference, {0.5f, 0.5f, 0.5f}, 1.0f, 10, 1.0f).SetEase(engine::Ease::Linear);
    // Compared after each of the eight steps of the run, because a different vibrato shows in the
    // swings on the way and could be missed at the end.
    for (int i = 0; i < 8; ++i) {
        world.Step();
        EXPECT_NEAR(glm::length(mine.localScale() - reference.localScale()), 0.0f, 1e-5f) << "frame " << i;
    }
}

TEST_F(TweenGroupTest, AKillFromOutsideMakesTheNextPlayBuildFromTheCurrentSettings) {
    auto& target = world.Create("Target").transform();
    TweenGroup& group = Group();
    group.groupA.push_back(MoveX(target, 4.0f));
    group.PlayGroupA();
    world.Step(2);
    // Kills by target, without going through the group. The setup must notice that its handle is
    // dead, or the next play would try to restart a tween that no longer exists.
    engine::Tweens::Kill(target);
    EXPECT_FALSE(group.groupA[0].HasTween());

    // Changed only after the kill, so arriving at -4 and not at 4 shows that the new tween read
    // the setting at the second play.
    group.groupA[0].targetVector3 = {-4.0f, 0.0f, 0.0f};
    group.PlayGroupA();
    EXPECT_TRUE(group.groupA[0].HasTween());
    world.Step(8);
    EXPECT_FLOAT_EQ(target.localPosition().x, -4.0f);
}

TEST_F(TweenGroupTest, FromJumpsToTheTargetAndRunsBack) {
    auto& target = world.Create("Target").transform();
    target.SetLocalPosition({1.0f, 0.0f, 0.0f});
    TweenGroup& group = Group();
    group.groupA.push_back(MoveX(target, 5.0f));
    group.groupA[0].transition = TweenSetup::TransitionType::From;
    group.PlayGroupA();
    // Read before any step: a From tween puts the target at 5 during the play call itself. The
    // full second then brings it back to 1, the position it had before.
    EXPECT_FLOAT_EQ(target.localPosition().x, 5.0f);
    world.Step(8);
    EXPECT_FLOAT_EQ(target.localPosition().x, 1.0f);
}

// Two entries that differ only in tweenCallback get the same listeners. One loop lasts 0.25 s, or
// two steps, so three loops need six steps and ten leave room to finish. That gives one start,
// three step completions, one completion and at least six updates.
TEST_F(TweenGroupTest, CallbacksFireOnlyWhenAskedAndLoopsRepeat) {
    auto& target = world.Create("Target").transform();
    TweenGroup& group = Group();
    for (bool callbacks : {true, false}) {
        TweenSetup s = MoveX(target, 1.0f, 0.25f);
        s.tweenCallback = callbacks;
        s.loop = true;
        s.loopCount = 3;
        group.groupA.push_back(s);
    }
    int starts[2] = {}, steps[2] = {}, completes[2] = {}, updates[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value because the loop variable changes and ends with its
        // scope; the counters are captured by reference and outlive the play. Listeners go on the
        // stored entries, after both have been pushed and before the play.
        group.groupA[i].onStart.AddListener([&, i] { ++starts[i]; });
        group.groupA[i].onUpdate.AddListener([&, i] { ++updates[i]; });
        group.groupA[i].onStepComplete.AddListener([&, i] { ++steps[i]; });
        group.groupA[i].onComplete.AddListener([&, i] { ++completes[i]; });
    }
    group.PlayGroupA();
    world.Step(10);
    EXPECT_EQ(starts[0], 1);
    EXPECT_EQ(steps[0], 3);
    EXPECT_EQ(completes[0], 1);
    EXPECT_GE(updates[0], 6);
    // Counters only go up, so a sum of zero means that each of the four stayed at zero.
    EXPECT_EQ(starts[1] + steps[1] + completes[1] + updates[1], 0);
}

TEST_F(TweenGroupTest, IgnoringTheTimeScaleRunsOnRealTime) {
    auto& target = world.Create("Target").transform();
    TweenGroup& group = Group();
    group.groupA.push_back(MoveX(target, 4.0f));
    group.groupA[0].ignoreTimeScale = true;
    // The time scale is global. It is set back to 1 before the result is checked, so that later
    // tests do not run with time stopped. On scaled time the target would stay at 0; on real time
    // four steps bring it to 2.
    engine::Time::SetTimeScale(0.0f);
    group.PlayGroupA();
    world.Step(4);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(target.localPosition().x, 2.0f);
}

TEST_F(TweenGroupTest, FadesAndColoursReachCanvasGroupsAndImages) {
    auto& go = world.Create("Panel");
    auto& canvasGroup = go.AddComponent<engine::CanvasGroup>();
    auto& image = go.AddComponent<engine::Image>();
    TweenGroup& group = Group();
    TweenSetup fadeGroup;
    fadeGroup.type = TweenType::FadeCanvasGroup;
    fadeGroup.tweenerCanvasGroup = &canvasGroup;
    fadeGroup.targetFloat = 0.0f;
    TweenSetup fadeImage;
    fadeImage.type = TweenType::FadeImage;
    fadeImage.tweenerImage = &image;
    fadeImage.targetFloat = 0.5f;
    TweenSetup colour;
    colour.type = TweenType::ColorImage;
    colour.tweenerImage = &image;
    colour.targetColor = {1.0f, 0.0f, 0.0f, 0.5f};
    colour.delay = 1.0f;  // after the fade
    // All entries of a list start together, and their place in it sets no order. The two image
    // tweens both write the image's colour, so the one-second delay is what keeps them apart.
    group.groupA = {fadeGroup, fadeImage, colour};
    group.PlayGroupA();
    world.Step(8);
    EXPECT_FLOAT_EQ(canvasGroup.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image.color().a, 0.5f);
    // Steps 9 to 16 belong to the colour tween. This and the wait before it rely on the default
    // duration being at most one second.
    world.Step(8);
    EXPECT_EQ(image.color(), (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
}

TEST_F(TweenGroupTest, PathRunsThroughTheChildrenOfThePathParent) {
    auto& target = world.Create("Target").transform();
    auto& path = world.Create("Path").transform();
    world.Create("P0", &path).transform().SetPosition({2.0f, 0.0f, 0.0f});
    world.Create("P1", &path).transform().SetPosition({2.0f, 2.0f, 0.0f});
    TweenGroup& group = Group();
    TweenSetup s;
    s.type = TweenType::Path;
    s.tweenerTransform = &target;
    s.pathParent = &path;
    s.pathType = engine::PathType::Linear;
    group.groupA.push_back(s);
    group.PlayGroupA();
    world.Step(8);
    // The run ends at P1, the child created last, within a small tolerance. The points are set as
    // world positions, so the target's world position is compared.
    EXPECT_NEAR(glm::length(target.position() - Vector3{2.0f, 2.0f, 0.0f}), 0.0f, 1e-4f);
}

TEST_F(TweenGroupTest, ASetupThatCannotBeBuiltWarnsAndBuildsNothing) {
    struct Case {
        TweenType type;
        const char* fragment;
    };
    const Case cases[] = {
        {static_cast<TweenType>(15), "unknown type"},
        {static_cast<TweenType>(-1), "unknown type"},
        {TweenType::Move, "no tweenerTransform"},
        {TweenType::FadeCanvasGroup, "no tweenerCanvasGroup"},
        {TweenType::ColorImage, "no tweenerImage"},
        {TweenType::Path, "no tweenerTransform"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a warning from an earlier one cannot satisfy the checks of
        // this one.
        world.log().Clear();
        TweenGroup& group = Group();
        TweenSetup s;
        s.type = c.type;
        s.id = "Broken";
        group.groupA.push_back(s);
        group.PlayGroupA();
        EXPECT_FALSE(group.groupA[0].HasTween());
        EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, c.fragment)) << c.fragment;
        EXPECT_TRUE(world.log().Contains("\"Broken\"")) << "the warning names the setup";
    }
    // A path without its parent says so too.
    auto& target = world.Create("Target").transform();
    TweenGroup& group = Group();
    TweenSetup s;
    s.type = TweenType::Path;
    s.tweenerTransform = &target;
    group.groupA.push_back(s);
    group.PlayGroupA();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "no pathParent"));
    // Covers all setups tried in this test, since the count is not tied to one group.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(TweenGroupTest, EnableAndDestructionPlayAndKill) {
    auto& target = world.Create("Target").transform();
    auto& go = world.Create("Panel");
    // Inactive while the component is added and filled. Activation then finds both lists complete
    // and plays the one named by defaultType, so only B gets a tween.
    go.SetActive(false);
    auto& group = go.AddComponent<TweenGroup>();
    group.defaultType = TweenGroup::GroupType::B;
    group.groupA.push_back(MoveX(target, 4.0f));
    group.groupB.push_back(MoveX(target, -4.0f));
    go.SetActive(true);
    EXPECT_FALSE(group.groupA[0].HasTween());
    EXPECT_TRUE(group.groupB[0].HasTween());

    engine::Destroy(&go);
    // One step runs before the count, so the test does not require Destroy to kill the tweens
    // within the call.
    world.Step();
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(TweenGroupTest, CopiesOfAGroupStartWithoutItsTweens) {
    auto& target = world.Create("Target").transform();
    auto& go = world.Create("Panel");
    auto& group = go.AddComponent<TweenGroup>();
    // Without this the copy could play its own list on being enabled and get a tween that way,
    // which would hide whether the original's handle was copied.
    group.playOnEnable = false;
    group.groupA.push_back(MoveX(target, 4.0f));
    group.PlayGroupA();
    auto& copy = *engine::Instantiate(go).GetComponent<TweenGroup>();
    ASSERT_EQ(copy.groupA.size(), 1u);
    EXPECT_FALSE(copy.groupA[0].HasTween());
    EXPECT_TRUE(group.groupA[0].HasTween());
}

TEST_F(TweenGroupTest, ToggleUniformScaleKeepsItOnlyForScaleTypes) {
    TweenGroup& group = Group();
    // The position in this list is the index checked below. Nothing sets uniformScale here, so the
    // results follow from its default and from ValidateSetups.
    for (TweenType t : {TweenType::Move, TweenType::Scale, TweenType::PunchScale, TweenType::ShakeScale}) {
        TweenSetup s;
        s.type = t;
        group.groupB.push_back(s);
    }
    group.ValidateSetups();
    EXPECT_FALSE(group.groupB[0].uniformScale);
    EXPECT_TRUE(group.groupB[1].uniformScale);
    EXPECT_TRUE(group.groupB[2].uniformScale);
    EXPECT_TRUE(group.groupB[3].uniformScale);
}

}  // namespace

// A designer tween keeps the kind its data names: inside a tween "type" is the
// tween's own field, not the tag that names a component. The stock panels'
// refill hint fades its arrow in, then bounces it.
TEST(TweenSetupData, EachDesignerTweenKeepsTheKindItsDataNames) {
    testing_support::TestWorld world;
    engine::GameObject* panels = engine::Resources::LoadTemplate("ui/StockPanels");
    ASSERT_NE(panels, nullptr);
    const TweenGroup* hint = nullptr;
    // The hint is found by the id of its first entry; groups with an empty list are skipped before
    // index 0 is read. If several matched, the last would be used.
    for (TweenGroup* g : panels->GetComponentsInChildren<TweenGroup>(true))
        if (!g->groupA.empty() && g->groupA[0].id == "Arrow fades in") hint = g;
    ASSERT_NE(hint, nullptr);
    ASSERT_GE(hint->groupA.size(), 2u);
    EXPECT_EQ(hint->groupA[0].type, TweenType::FadeImage);
    EXPECT_EQ(hint->groupA[1].type, TweenType::LocalMove);
}
