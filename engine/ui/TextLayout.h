#pragma once
#include "engine/ui/Font.h"
#include "engine/core/Rect.h"
#include "engine/ui/RichText.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {

enum class TextAlignment {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
};

// Names of the members in designer data and log lines.
template <class E>
struct EnumNames;
template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array<const char*, 9> names{"TopLeft",    "Top",    "TopRight",
                                                      "Left",       "Center", "Right",
                                                      "BottomLeft", "Bottom", "BottomRight"};
};

struct TextLayoutSettings {
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;
    float lineSpacing = 0.0f;   // extra space between lines, in font units
    // Width over height of inline sprite N (1 when not given); a sprite is as
    // tall as the font's ascent plus descent.
    std::function<float(int)> spriteAspect;
};

// One positioned element: a glyph or an inline sprite, in the rect's space.
struct GlyphQuad {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    Vector2 pen{0, 0};      // the pen on the baseline, where the element starts
    char32_t codepoint = 0;
    int spriteIndex = -1;
    int element = 0;        // index into RichText::elements
    int line = 0;
    bool hasColor = false;
    Color color;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;   // visible elements only (no blanks, no line breaks)
    int lineCount = 0;
    Vector2 preferredSize{0, 0};    // widest line by the height of all lines
};

// Lays the parsed text out in `rect`: lines break at '\n', and with wrapping
// at the last blank that fits (a word wider than the rect breaks between
// characters); blanks at a wrap are dropped. Text that does not fit simply
// runs outside the rect.
TextLayoutResult LayoutText(const RichText& text, const Font& font, const Rect& rect,
                            const TextLayoutSettings& settings);

}  // namespace engine
