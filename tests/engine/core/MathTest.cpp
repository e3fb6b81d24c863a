/*
 * Pins down numeric conventions that other code can lean on: which way ties round, how floats and
 * colours are written, which ends a random range includes, and that a seed replays its sequence.
 */
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(Math, RoundingHalvesToEvenAndTruncation) {
    struct Case { float v; int rounded; int truncated; };
    for (auto c : {Case{0.5f, 0, 0}, Case{1.5f, 2, 1}, Case{2.5f, 2, 2}, Case{-2.5f, -2, -2}, Case{2.4999f, 2, 2},
                   Case{-0.6f, -1, 0}, Case{7.9f, 8, 7}}) {
        // The two differ below zero as well: -0.6 rounds to -1 but truncates to 0.
        EXPECT_EQ(engine::Mathf::RoundToInt(c.v), c.rounded) << c.v;
        EXPECT_EQ(engine::Mathf::TruncToInt(c.v), c.truncated) << c.v;
    }
}

TEST(Math, TextForms) {
    EXPECT_EQ(engine::FormatFloat(3.0f), "3");
    EXPECT_EQ(engine::FormatFloat(2.5f), "2.5");
    EXPECT_EQ(engine::FormatFloat(0.1f), "0.1");
    // 2.25 is exact in binary, so this is a true tie and goes to the even digit.
    EXPECT_EQ(engine::FormatFixed(2.25f, 1), "2.2");
    EXPECT_STREQ(engine::FormatBool(true), "True");
    engine::Color c;
    ASSERT_TRUE(engine::Color::FromHex("#FF8000", c));
    EXPECT_EQ(c.ToHex(), "FF8000");
    EXPECT_FALSE(engine::Color::FromHex("#GG0000", c));
}

TEST(Math, InverseLerpOfAnEmptyRangeIsZero) { EXPECT_EQ(engine::Mathf::InverseLerp(2, 2, 5), 0.0f); }

TEST(Random, RangesAndSeeding) {
    engine::Random::InitState(7);
    float first = engine::Random::value();
    bool sawMin = false, sawMax = false;
    // With 20000 draws from three values, missing either end by chance is practically impossible.
    for (int i = 0; i < 20000; ++i) {
        int n = engine::Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        float f = engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        sawMin |= n == 0;
        sawMax |= n == 2;
        ASSERT_LE(glm::length(engine::Random::insideUnitSphere()), 1.0001f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // The same seed must give the first value again, whatever was drawn since.
    engine::Random::InitState(7);
    EXPECT_EQ(engine::Random::value(), first);
}

}  // namespace
