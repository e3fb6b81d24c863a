/*
 * Checks text layout and glyph rasterising against the default font. Most layout tests go through
 * the Layout helper, which parses a string as rich text, lays it out in a rect and returns quads,
 * a line count and a preferred size. Expected positions are mostly computed from the font's own
 * metrics or from a first layout of the same text, so the tests do not hard-code glyph widths. The
 * y axis points up: a block at the top of a rect has its first baseline one ascent below the
 * rect's upper edge.
 */
#include "engine/ui/TextLayout.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Uses EXPECT because a fatal gtest assertion needs a function returning void, and this one
// returns a reference.
const Font& Dejavu() {
    const auto& font = Font::Default();
    EXPECT_TRUE(font->valid()) << "DejaVu Sans is part of the build machine";
    return *font;
}

TextLayoutResult Layout(const std::string& text, Rect rect, TextAlignment align, bool wrap = true,
                        float size = 20.0f) {
    TextLayoutSettings s;
    s.fontSize = size;
    s.alignment = align;
    s.wrap = wrap;
    return LayoutText(ParseRichText(text), Dejavu(), rect, s);
}

}  // namespace

TEST(TextLayout, FontMetricsScaleWithSize) {
    const Font& f = Dejavu();
    EXPECT_GT(f.Ascent(20), 0.0f);
    // Descent is a signed offset from the baseline, so the full height of the glyph box is ascent
    // minus descent.
    EXPECT_LT(f.Descent(20), 0.0f);
    EXPECT_NEAR(f.Ascent(40), 2.0f * f.Ascent(20), 1e-3f);
    EXPECT_NEAR(f.Metrics(U'M', 40).advance, 2.0f * f.Metrics(U'M', 20).advance, 1e-3f);
    EXPECT_TRUE(f.HasGlyph(U'A'));
    // U+F0000 is a private-use code point, so the font is expected to have no glyph for it.
    EXPECT_FALSE(f.HasGlyph(U'\U000F0000'));
}

TEST(TextLayout, GlyphsRunLeftToRightOnOneBaseline) {
    TextLayoutResult r = Layout("Hello", {0, 0, 500, 100}, TextAlignment::TopLeft);
    ASSERT_EQ(r.quads.size(), 5u);
    EXPECT_EQ(r.lineCount, 1);
    // The rect spans y from 0 to 100 and the block hangs from its top, so the baseline is one
    // ascent below 100.
    float baseline = 100.0f - Dejavu().Ascent(20);
    for (size_t i = 0; i < r.quads.size(); ++i) {
        EXPECT_FLOAT_EQ(r.quads[i].pen.y, baseline);
        // In plain text each character is an element of its own, so quad i comes from element i.
        EXPECT_EQ(r.quads[i].element, static_cast<int>(i));
        if (i > 0) {
            EXPECT_GT(r.quads[i].pen.x, r.quads[i - 1].pen.x);
        }
    }
    EXPECT_FLOAT_EQ(r.quads[0].pen.x, 0.0f);
}

TEST(TextLayout, AlignmentPlacesTheBlock) {
    Rect rect{-100, -50, 200, 100};
    struct Case {
        TextAlignment align;
        float left;   // expected left edge of the line relative to the rect
        float top;    // expected top of the block
    };
    // The block is measured once and the table derives its edges from that. The rect runs from
    // -100 to 100 in x and -50 to 50 in y, centred on the origin, so a centred line starts at -w /
    // 2 and a centred block tops out at h / 2.
    float w = Layout("Hi", rect, TextAlignment::TopLeft).preferredSize.x;
    float h = Layout("Hi", rect, TextAlignment::TopLeft).preferredSize.y;
    const Case cases[] = {
        {TextAlignment::TopLeft, -100.0f, 50.0f},
        {TextAlignment::Top, -w / 2, 50.0f},
        {TextAlignment::TopRight, 100.0f - w, 50.0f},
        {TextAlignment::Center, -w / 2, h / 2},
        {TextAlignment::BottomRight, 100.0f - w, -50.0f + h},
        {TextAlignment::BottomLeft, -100.0f, -50.0f + h},
    };
    for (const Case& c : cases) {
        TextLayoutResult r = Layout("Hi", rect, c.align);
        ASSERT_FALSE(r.quads.empty());
        EXPECT_NEAR(r.quads[0].pen.x, c.left, 1e-3f) << static_cast<int>(c.align);
        // The pen sits on the baseline, so adding the ascent gives the top of the block.
        EXPECT_NEAR(r.quads[0].pen.y + Dejavu().Ascent(20), c.top, 1e-3f) << static_cast<int>(c.align);
    }
}

TEST(TextLayout, WrapsAtBlanksAndDropsThem) {
    float wordWidth = Layout("word", {0, 0, 1000, 100}, TextAlignment::TopLeft).preferredSize.x;
    // Room for one word but not for two, so the three words need three lines.
    Rect narrow{0, 0, wordWidth * 1.5f, 200};
    TextLayoutResult r = Layout("word word word", narrow, TextAlignment::TopLeft);
    EXPECT_EQ(r.lineCount, 3);
    // The text has 14 characters, but the two blanks at the breaks leave no quad. That makes four
    // quads a line, and line n starts at quad 4 * n.
    ASSERT_EQ(r.quads.size(), 12u);
    for (int line = 0; line < 3; ++line) {
        EXPECT_FLOAT_EQ(r.quads[line * 4].pen.x, 0.0f) << "line " << line;
        EXPECT_EQ(r.quads[line * 4].line, line);
    }
    // Later lines lie lower, so the first baseline minus the second is a positive line height.
    EXPECT_NEAR(r.quads[0].pen.y - r.quads[4].pen.y, Dejavu().LineHeight(20), 1e-3f);

    TextLayoutResult noWrap = Layout("word word word", narrow, TextAlignment::TopLeft, false);
    EXPECT_EQ(noWrap.lineCount, 1);
}

TEST(TextLayout, LongWordBreaksBetweenCharactersAndNewlinesAlwaysBreak) {
    // There is no blank to break at, so the word itself is split, and all ten letters must
    // survive.
    TextLayoutResult r = Layout("abcdefghij", {0, 0, 40, 200}, TextAlignment::TopLeft);
    EXPECT_GT(r.lineCount, 1);
    EXPECT_EQ(r.quads.size(), 10u);
    for (const GlyphQuad& q : r.quads) EXPECT_LE(q.pen.x, 40.0f);

    TextLayoutResult lines = Layout("a\nb\n", {0, 0, 400, 200}, TextAlignment::TopLeft);
    // The trailing newline opens a third, empty line. Newlines themselves produce no quads.
    EXPECT_EQ(lines.lineCount, 3);
    EXPECT_EQ(lines.quads.size(), 2u);

    TextLayoutResult empty = Layout("", {0, 0, 400, 200}, TextAlignment::Center);
    // Empty text still counts as one line, though it has nothing to draw.
    EXPECT_EQ(empty.lineCount, 1);
    EXPECT_TRUE(empty.quads.empty());
}

TEST(TextLayout, SpritesTakeSpaceAndKeepTheirIndexAndColoursCarryOver) {
    TextLayoutSettings s;
    s.fontSize = 20;
    s.spriteAspect = [](int index) { return index == 1 ? 2.0f : 1.0f; };
    RichText t = ParseRichText("<sprite=1><color=#FF0000>5</color>");
    TextLayoutResult r = LayoutText(t, Dejavu(), {0, 0, 300, 50}, s);
    ASSERT_EQ(r.quads.size(), 2u);
    EXPECT_EQ(r.quads[0].spriteIndex, 1);
    // A sprite is as high as the font's ascent and descent together, and its width is that height
    // times the aspect. Sprite 1 has aspect 2, so the digit after it starts at 2 * h.
    float h = Dejavu().Ascent(20) - Dejavu().Descent(20);
    EXPECT_NEAR(r.quads[0].max.x - r.quads[0].min.x, 2.0f * h, 1e-3f);
    EXPECT_NEAR(r.quads[1].pen.x, 2.0f * h, 1e-3f);
    EXPECT_TRUE(r.quads[1].hasColor);
    EXPECT_EQ(r.quads[1].color.ToHex(), "FF0000");
}

TEST(TextLayout, AtlasRasterisesGlyphsOnce) {
    auto font = Font::Default();
    font->Rasterize(U'Q', 32);  // drawn in an earlier game
    testing_support::TestWorld game;  // a new game starts with an empty atlas
    // The version counts changes to the atlas: the first request adds the glyph and raises it by
    // one, the second finds the glyph there and returns the same uv without a change.
    uint32_t before = font->atlasVersion();
    AtlasGlyph a = font->Rasterize(U'Q', 32);
    uint32_t after = font->atlasVersion();
    AtlasGlyph b = font->Rasterize(U'Q', 32);
    EXPECT_FALSE(a.empty);
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(font->atlasVersion(), after);
    EXPECT_EQ(a.uv, b.uv);
    EXPECT_TRUE(font->Rasterize(U' ', 32).empty);
    EXPECT_GT(a.max.y, 0.0f);
}

TEST(TextLayout, MissingFontFileIsReportedNotFatal) {
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
}
