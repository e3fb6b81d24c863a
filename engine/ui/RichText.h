#pragma once
#include "engine/core/Math.h"
#include "engine/ui/TextEffect.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One visible element of a parsed label: a character or an inline sprite.
struct RichTextElement {
    char32_t codepoint = 0;  // 0 for a sprite
    int spriteIndex = -1;    // >= 0 for <sprite=N>
    bool hasColor = false;   // inside a <color> tag
    Color color;             // the tag's colour when hasColor

    bool isSprite() const { return spriteIndex >= 0; }
    bool isNewline() const { return codepoint == U'\n'; }
    bool isSpace() const { return codepoint == U' ' || codepoint == U'\t' || codepoint == 0x3000; }
};

// An effect tag kept for the text animator: elements [start, end) carry it.
struct TextEffectSpan {
    TextEffect effect = TextEffect::None;
    int start = 0;
    int end = 0;
    // Optional parameters written in the tag (<wave a=2 f=0.5>), unparsed.
    std::vector<std::pair<std::string, std::string>> parameters;
};

struct RichText {
    std::vector<RichTextElement> elements;
    std::vector<TextEffectSpan> effects;

    // The text without markup, UTF-8; a sprite reads as U+FFFC.
    std::string PlainText() const;
};

// Parses a label's text. Understood tags: <color=#RRGGBB> / <color=#RRGGBBAA>
// ... </color> (nesting restores the outer colour), <sprite=N>, <br>, and the
// effect tags with optional parameters. A tag that is not understood, or whose
// value is malformed, stays in the text as written so the designer sees it; a
// closing tag with nothing open is dropped; effects left open run to the end.
// With richText false every character is shown as written. Malformed UTF-8
// bytes read as U+FFFD.
RichText ParseRichText(std::string_view text, bool richText = true);

// UTF-8 helpers shared by the label code.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine
