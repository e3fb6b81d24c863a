/*
 * Checks the parser that turns marked-up UTF-8 text into a list of elements, one per character or
 * sprite, and a list of effect spans over them. Colours are stored on the elements, while effects
 * are kept apart as half-open index ranges, so tags take up no index. Markup the parser does not
 * accept stays in the text as written, and several tests compare the plain text to see what was
 * consumed.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::string Plain(std::string_view s) { return ParseRichText(s).PlainText(); }

}  // namespace

TEST(RichText, ColourTagColoursItsCharactersOnly) {
    RichText t = ParseRichText("<color=#40DB42>Reward:</color> 5");
    EXPECT_EQ(t.PlainText(), "Reward: 5");
    // \"Reward:\" fills indices 0 to 6, and the space and the 5 after the closing tag make nine.
    ASSERT_EQ(t.elements.size(), 9u);
    EXPECT_TRUE(t.elements[0].hasColor);
    EXPECT_EQ(t.elements[0].color.ToHex(), "40DB42");
    EXPECT_TRUE(t.elements[6].hasColor);
    EXPECT_FALSE(t.elements[7].hasColor);
    EXPECT_FALSE(t.elements[8].hasColor);
}

TEST(RichText, NestedColoursRestoreTheOuterOne) {
    // Colours nest like a stack: a closing tag brings back the one outside it, and none is left
    // after the last.
    RichText t = ParseRichText("<color=#FF0000>a<color=#00FF00>b</color>c</color>d");
    ASSERT_EQ(t.PlainText(), "abcd");
    EXPECT_EQ(t.elements[0].color.ToHex(), "FF0000");
    EXPECT_EQ(t.elements[1].color.ToHex(), "00FF00");
    EXPECT_EQ(t.elements[2].color.ToHex(), "FF0000");
    EXPECT_FALSE(t.elements[3].hasColor);
}

TEST(RichText, ColourWithAlphaAndQuotes) {
    RichText t = ParseRichText("<color=\"#FF000080\">x");
    ASSERT_EQ(t.elements.size(), 1u);
    // The last hex pair is the alpha: 80 is 128 of 255. The quotes are not part of the value.
    EXPECT_NEAR(t.elements[0].color.a, 128.0f / 255.0f, 1e-6f);
}

TEST(RichText, SpriteTagBecomesOneElement) {
    RichText t = ParseRichText("<sprite=0>12.5K");
    ASSERT_EQ(t.elements.size(), 6u);
    EXPECT_TRUE(t.elements[0].isSprite());
    EXPECT_EQ(t.elements[0].spriteIndex, 0);
    // A sprite reads as U+FFFC in plain text, so text and elements stay in step. The literal is
    // split because the digits after BC would otherwise be taken into the hex escape.
    EXPECT_EQ(t.PlainText(), "\xEF\xBF\xBC" "12.5K");

    // The longer spelling of the tag, with the index as a named attribute.
    RichText named = ParseRichText("a<sprite index=3>b");
    ASSERT_EQ(named.elements.size(), 3u);
    EXPECT_EQ(named.elements[1].spriteIndex, 3);
}

TEST(RichText, EffectTagsAreKeptAsSpansForTheAnimator) {
    RichText t = ParseRichText("Hi <wave>there</wave> <rainb>friend");
    EXPECT_EQ(t.PlainText(), "Hi there friend");
    ASSERT_EQ(t.effects.size(), 2u);
    EXPECT_EQ(t.effects[0].effect, TextEffect::Wave);
    // Indices count shown elements: \"Hi \" is 0 to 2, \"there\" 3 to 7 with its end at 8, and
    // \"friend\" starts at 9 after the space.
    EXPECT_EQ(t.effects[0].start, 3);
    EXPECT_EQ(t.effects[0].end, 8);
    EXPECT_EQ(t.effects[1].effect, TextEffect::Rainb);
    EXPECT_EQ(t.effects[1].start, 9);
    EXPECT_EQ(t.effects[1].end, 15);  // left open: runs to the end
}

TEST(RichText, EveryEffectTagIsUnderstood) {
    // Goes through the enum by number and asks for the tag's name, so a new effect that the parser
    // does not know fails here without a new test.
    for (int i = 1; i < kTextEffectCount; ++i) {
        auto effect = static_cast<TextEffect>(i);
        std::string tag = TextEffectTag(effect);
        RichText t = ParseRichText("<" + tag + ">ab</" + tag + ">");
        ASSERT_EQ(t.PlainText(), "ab") << tag;
        ASSERT_EQ(t.effects.size(), 1u) << tag;
        EXPECT_EQ(t.effects[0].effect, effect);
        EXPECT_EQ(t.effects[0].start, 0);
        EXPECT_EQ(t.effects[0].end, 2);
    }
    EXPECT_EQ(TextEffectFromTag("wobble"), TextEffect::None);
}

TEST(RichText, EffectParametersAndOverlaps) {
    // Spans may cross: shake covers 0 to 4 and wave 2 to 6, so closing one must leave the other
    // open. Parameters are kept as text, in key and value pairs.
    RichText t = ParseRichText("<shake a=2 f=0.5>ab<wave>cd</shake>ef</wave>");
    EXPECT_EQ(t.PlainText(), "abcdef");
    ASSERT_EQ(t.effects.size(), 2u);
    EXPECT_EQ(t.effects[0].effect, TextEffect::Shake);
    EXPECT_EQ(t.effects[0].end, 4);
    ASSERT_EQ(t.effects[0].parameters.size(), 2u);
    EXPECT_EQ(t.effects[0].parameters[0], (std::pair<std::string, std::string>{"a", "2"}));
    EXPECT_EQ(t.effects[1].start, 2);
    EXPECT_EQ(t.effects[1].end, 6);
}

TEST(RichText, MarkupThatIsNotUnderstoodStaysVisible) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // A closing tag of a known kind with nothing to close is dropped, while one of an unknown kind
    // stays. In \"<<wave>x\" the first bracket is plain text and the tag after it still counts.
    const Case cases[] = {
        {"<b>bold</b>", "<b>bold</b>"},
        {"<color=red>x</color>", "<color=red>x"},        // only hex colours; the stray close is dropped
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"<sprite=-1>", "<sprite=-1>"},
        {"<sprite=a>", "<sprite=a>"},
        {"a < b > c", "a < b > c"},
        {"1 <2", "1 <2"},
        {"<<wave>x", "<x"},
        {"</wave>x", "x"},
        {"line<br>next", "line\nnext"},
        {"crlf\r\nend", "crlf\nend"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Plain(c.text), c.shown) << c.text;
}

TEST(RichText, ClosingTagsFindTheirOwnEffectAmongManyOpen) {
    // Closes match the latest open span of their effect, whatever else is open.
    RichText t = ParseRichText("<wave>a<shake>b<wave>c</wave>d</shake>e</wave>f</rainb>g");
    EXPECT_EQ(t.PlainText(), "abcdefg");
    ASSERT_EQ(t.effects.size(), 3u);
    // Spans are listed in the order they opened: the outer wave is 0 to 5, shake 1 to 4 and the
    // inner wave 2 to 3. The rainb close matches nothing and leaves no trace.
    EXPECT_EQ(t.effects[0].effect, TextEffect::Wave);
    EXPECT_EQ(t.effects[0].end, 5);
    EXPECT_EQ(t.effects[1].effect, TextEffect::Shake);
    EXPECT_EQ(t.effects[1].end, 4);
    EXPECT_EQ(t.effects[2].effect, TextEffect::Wave);
    EXPECT_EQ(t.effects[2].start, 2);
    EXPECT_EQ(t.effects[2].end, 3);
}

TEST(RichText, LongRunsOfOpeningBracketsStayVisibleAndTagsAfterThemWork) {
    // Each '<' without its '>' once made the parser search the rest of the text.
    std::string many(80000, '<');
    RichText t = ParseRichText(many + "<wave>x</wave>" + std::string(1000, '>'));
    EXPECT_EQ(t.elements.size(), 80000u + 1u + 1000u);
    ASSERT_EQ(t.effects.size(), 1u);
    EXPECT_EQ(t.effects[0].start, 80000);
    EXPECT_EQ(t.effects[0].end, 80001);
    // The other heavy case: 20000 spans all left open, then a close for an effect that none of
    // them has. All the spans must survive and the close must vanish.
    std::string opens;
    for (int i = 0; i < 20000; ++i) opens += "<wave>";
    RichText nested = ParseRichText(opens + "x" + std::string(20000, '<') + "</shake>");
    EXPECT_EQ(nested.effects.size(), 20000u);
    EXPECT_EQ(nested.PlainText(), "x" + std::string(20000, '<'));
}

TEST(RichText, PlainModeShowsTagsAsWritten) {
    // The second argument turns markup off, so tags are ordinary characters and open no spans.
    RichText t = ParseRichText("<color=#FF0000>x</color>", false);
    EXPECT_EQ(t.PlainText(), "<color=#FF0000>x</color>");
    EXPECT_TRUE(t.effects.empty());
}

TEST(RichText, Utf8IsDecodedAndBadBytesReplaced) {
    // Sequences of two, three and four bytes, each giving one element.
    RichText t = ParseRichText("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    ASSERT_EQ(t.elements.size(), 3u);
    EXPECT_EQ(t.elements[0].codepoint, U'\u00E9');
    EXPECT_EQ(t.elements[1].codepoint, U'\u20AC');
    EXPECT_EQ(t.elements[2].codepoint, U'\U0001F600');

    // FF cannot occur in UTF-8 and C3 lacks its second byte; each becomes one U+FFFD and the
    // letters around them survive. The literal is split because b is a hex digit.
    std::u32string bad = DecodeUtf8("a\xFF" "b\xC3");
    EXPECT_EQ(bad, std::u32string(U"a\uFFFDb\uFFFD"));
    EXPECT_EQ(DecodeUtf8("\xC0\x80"), std::u32string(U"\uFFFD\uFFFD"));  // overlong
}
