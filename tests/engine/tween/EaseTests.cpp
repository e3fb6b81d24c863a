/*
 * Checks the easing curves at their ends and middle, the default that stands in for an unset ease,
 * and the conversion between eases and names. The curves are evaluated directly, without running a
 * tween. The default is shared state reached through Tweens, and creating a TestWorld puts it
 * back, which is why the test that changes it works inside one.
 */
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;

namespace {

struct EaseCase {
    Ease ease;
    // Not limited to 0..1: InBack dips below zero and OutBack passes one.
    float atHalf;
};

// Reference values of the standard curves at the midpoint.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},        {Ease::InSine, 0.29289322f},  {Ease::OutSine, 0.70710677f},
    {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},    {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
    {Ease::InQuint, 0.03125f},   {Ease::OutQuint, 0.96875f},   {Ease::InExpo, 0.03125f},
    {Ease::OutExpo, 0.96875f},   {Ease::InOutExpo, 0.5f},      {Ease::InCirc, 0.13397460f},
    {Ease::OutCirc, 0.86602540f}, {Ease::InBack, -0.08769750f}, {Ease::OutBack, 1.08769750f},
    {Ease::InOutBack, 0.5f},     {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},   {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},
};

TEST(Ease, EndsAreExactAndMidpointsMatchTheReference) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(engine::Eases::Name(c.ease));
        // The ends are compared exactly because the bare formula may miss them: 2^(10(t-1)), the
        // usual InExpo curve, gives about 0.001 at t = 0, while at 0.5 it gives the 0.03125 of the
        // table.
        EXPECT_EQ(engine::Eases::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::Eases::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(engine::Eases::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
}

TEST(Ease, UnsetFollowsTheDefaultAndEachGameStartsWithOutQuad) {
    testing_support::TestWorld game;
    EXPECT_EQ(engine::Tweens::DefaultEase(), Ease::OutQuad);
    EXPECT_FLOAT_EQ(engine::Eases::Evaluate(Ease::Unset, 0.5f), 0.75f);
    engine::Tweens::SetDefaultEase(Ease::Linear);
    // Linear returns its input; had OutQuad still applied, the result would be 1 - 0.75 * 0.75 =
    // 0.4375.
    EXPECT_FLOAT_EQ(engine::Eases::Evaluate(Ease::Unset, 0.25f), 0.25f);
    engine::Tweens::SetDefaultEase(Ease::Unset);  // back to the library's own
    EXPECT_EQ(engine::Tweens::DefaultEase(), Ease::OutQuad);
    // Left set on purpose, so that the next world has something to reset.
    engine::Tweens::SetDefaultEase(Ease::InQuad);
    {
        testing_support::TestWorld next;
        EXPECT_EQ(engine::Tweens::DefaultEase(), Ease::OutQuad);
    }
}

TEST(Ease, NamesRoundTrip) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i), back = Ease::Linear;
        ASSERT_TRUE(engine::Eases::FromName(engine::Eases::Name(e), back));
        EXPECT_EQ(back, e);
    }
    // An unknown name must leave the output as the caller set it.
    Ease untouched = Ease::InBack;
    EXPECT_FALSE(engine::Eases::FromName("Wobbly", untouched));
    EXPECT_EQ(untouched, Ease::InBack);
}

}  // namespace
