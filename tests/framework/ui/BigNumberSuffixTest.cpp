/*
 * Pins the text that whole-number scores are turned into: where each suffix takes over, how
 * decimals are cut, what single precision does to large values, and what the suffix table holds.
 */
#include "framework/ui/BigNumberSuffix.h"

#include <gtest/gtest.h>

#include <climits>

using Utilities::BigNumberSuffix;

namespace {

TEST(BigNumberSuffix, ShortensAcrossEverySuffixBoundary) {
    // A suffix takes over at 900 of the unit below, so 900 is already 0.9K. Decimals are cut, not
    // rounded: 1099 is 1.099K and gives 1K, with no trailing zero. 899999936 is the largest float
    // below 900 million, hence still 899.9M.
    const struct {
        int score;
        const char* text;
    } cases[] = {
        {0, "0"},           {1, "1"},           {899, "899"},         {900, "0.9K"},       {999, "0.9K"},
        {1000, "1K"},       {1050, "1K"},       {1099, "1K"},         {1100, "1.1K"},      {1234, "1.2K"},
        {12345, "12.3K"},   {899999, "899.9K"}, {900000, "0.9M"},     {999999, "0.9M"},    {1000000, "1M"},
        {1234567, "1.2M"},  {899999936, "899.9M"}, {900000000, "0.9B"}, {1000000000, "1B"},
        {2147483647, "2.1B"},
    };
    for (const auto& c : cases) EXPECT_EQ(BigNumberSuffix::Convert(c.score), c.text) << c.score;
}

TEST(BigNumberSuffix, WorksInSinglePrecision) {
    // Near a billion a float only holds every 64th whole number: these two
    // amounts are read as 900 000 000 and 1 000 000 000.
    EXPECT_EQ(BigNumberSuffix::Convert(899999999), "0.9B");
    EXPECT_EQ(BigNumberSuffix::Convert(999999999), "1B");
}

TEST(BigNumberSuffix, NegativeAmountsAreNeverShortened) {
    EXPECT_EQ(BigNumberSuffix::Convert(-5000), "-5000");
    EXPECT_EQ(BigNumberSuffix::Convert(-1), "-1");
    // INT_MIN has no positive counterpart in int, so code that negated it first would overflow.
    EXPECT_EQ(BigNumberSuffix::Convert(INT_MIN), "-2147483648");
}

TEST(BigNumberSuffix, TheTableRunsFromNoneThroughTheLetterPairs) {
    const auto& t = BigNumberSuffix::Suffixes();
    // 57 is the empty entry, four single letters and two runs of 26 pairs: aa to az fill 5 to 30,
    // ba to bz fill 31 to 56.
    ASSERT_EQ(t.size(), 57u);
    EXPECT_EQ(t[0], "");
    EXPECT_EQ(t[1], "K");
    EXPECT_EQ(t[4], "T");
    EXPECT_EQ(t[5], "aa");
    EXPECT_EQ(t[30], "az");
    EXPECT_EQ(t[31], "ba");
    EXPECT_EQ(t[56], "bz");
}

}  // namespace
