/*
 * Checks how JSON text becomes numbers, errors and previews. ParseJson returns an empty result and
 * fills the error string on bad text. JsonInteger and JsonFloat return an empty optional when a
 * value has the wrong type or does not fit the target, so nothing is wrapped, cut or rounded to
 * infinity.
 */
#include "engine/scene/JsonText.h"

#include <gtest/gtest.h>

#include <limits>

using engine::JsonFloat;
using engine::JsonInteger;
using engine::ParseJson;

namespace {

// An empty asInt means that the text parses as JSON but must be refused as an int.
struct IntegerCase {
    const char* text;
    std::optional<long long> asInt;  // as a 32-bit int
};

class JsonIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(JsonIntegerTest, TakesOnlyWholeNumbersThatFit) {
    std::string error;
    auto value = ParseJson(GetParam().text, error);
    ASSERT_TRUE(value) << error;
    auto i = JsonInteger<int>(*value);
    // Presence is compared first, as a fatal check, so both optionals hold a value when they are
    // dereferenced below.
    ASSERT_EQ(i.has_value(), GetParam().asInt.has_value()) << GetParam().text;
    if (i) EXPECT_EQ(*i, *GetParam().asInt);
}

// Both limits are taken and the numbers one past them refused, written as integers or with ".0". A
// fraction of zero counts as whole, so 3.0 gives 3 and 3.5 gives nothing. Strings and booleans are
// not converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonIntegerTest,
    ::testing::Values(IntegerCase{"2147483647", 2147483647}, IntegerCase{"-2147483648", -2147483648LL},
                      IntegerCase{"2147483648", std::nullopt}, IntegerCase{"-2147483649", std::nullopt},
                      IntegerCase{"99999999999", std::nullopt}, IntegerCase{"18446744073709551615", std::nullopt},
                      IntegerCase{"3.0", 3}, IntegerCase{"3.5", std::nullopt}, IntegerCase{"2147483648.0", std::nullopt},
                      IntegerCase{"-2147483648.0", -2147483648LL}, IntegerCase{"1e300", std::nullopt},
                      IntegerCase{"\"7\"", std::nullopt}, IntegerCase{"true", std::nullopt}));

TEST(JsonText, SixtyFourBitBoundsAreExact) {
    std::string error;
    EXPECT_EQ(JsonInteger<long long>(*ParseJson("9223372036854775807", error)), std::numeric_limits<long long>::max());
    // This is 2^63, one past the signed maximum; it still fits an unsigned 64-bit number, so
    // parsing succeeds and the conversion has to refuse it.
    EXPECT_FALSE(JsonInteger<long long>(*ParseJson("9223372036854775808", error)));
    EXPECT_FALSE(JsonInteger<long long>(*ParseJson("9.3e18", error)));
    EXPECT_EQ(JsonInteger<unsigned>(*ParseJson("4294967295", error)), 4294967295u);
    // A plain cast would wrap -1 to 4294967295, the very value accepted above.
    EXPECT_FALSE(JsonInteger<unsigned>(*ParseJson("-1", error)));
}

TEST(JsonText, FloatsAreFiniteAndTheLargestOneReadsBack) {
    std::string error;
    const float max = std::numeric_limits<float>::max();
    // Read as a double, this text is slightly larger than the largest float, so a bare comparison
    // against that maximum would refuse it. It has to be judged by the float it rounds to.
    EXPECT_EQ(JsonFloat(*ParseJson("3.4028235e+38", error)), max) << "the shortest text of the largest float";
    EXPECT_EQ(JsonFloat(*ParseJson("-3.4028235e+38", error)), -max);
    EXPECT_FALSE(JsonFloat(*ParseJson("3.5e38", error)));
    EXPECT_FALSE(JsonFloat(*ParseJson("1e39", error)));
    EXPECT_EQ(JsonFloat(*ParseJson("0.1", error)), 0.1f);
    EXPECT_EQ(JsonFloat(*ParseJson("12", error)), 12.0f);
    EXPECT_FALSE(JsonFloat(*ParseJson("null", error)));
}

TEST(JsonText, ParseErrorsOfEveryKindNameTheirLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
        const char* what;
    };
    // Columns count from 1 and give where the bad token starts: 1e999 follows two spaces, "a", a
    // colon and a space, so column 8. The cut text has 11 characters and fails at column 12. The
    // invalid byte is reported at its string's opening quote, column 7.
    for (const Case& c : {Case{"{\n  \"a\": 1e999\n}", "line 2, column 8", "number overflow"},
                          Case{"[1,\n -6e600]", "line 2, column 2", "number overflow"},
                          Case{"{\"a\": [1, 2", "line 1, column 12", "unexpected end of input"},
                          Case{"{\"a\": \"\xff\"}", "line 1, column 7", "invalid"}, Case{"", "line 1, column 1", ""}}) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        // The JSON library's own exception prefix must not reach the reader of the message.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
}

TEST(JsonText, APreviewOfDeeplyNestedTextIsShortAndSafe) {
    // 200000 nested arrays: a preview that recursed to the bottom could run out of stack, so it
    // has to stop early as well as stay within 80 characters.
    std::string deep(200000, '[');
    deep += std::string(200000, ']');
    std::string error;
    auto value = ParseJson(deep, error);
    ASSERT_TRUE(value) << error;
    std::string preview = engine::JsonPreview(*value);
    EXPECT_LE(preview.size(), 80u);
    EXPECT_EQ(preview.substr(0, 3), "[[[");
    // Short values are shown whole in compact form, without the space after the colon.
    EXPECT_EQ(engine::JsonPreview(nlohmann::json::parse(R"({"k": "short"})")), R"({"k":"short"})");
}

}  // namespace
