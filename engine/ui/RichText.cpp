/*
 * Turns a label's UTF-8 text into a flat list of characters and sprites, plus effect spans that
 * refer to that list by index. ParseRichText decodes the text to code points, then scans forward
 * once, handing the inside of a possible tag to ParseTag and acting on the name it gets back.
 * Colour is copied into each character as it is pushed, while an effect stays a range whose end is
 * filled in later. The parsing state is local to the call, so nothing carries over from one label
 * to the next.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <map>

namespace engine {

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. E2 82
// AC gives 0x02, then 0x82, then 0x20AC. Bad input never stops the decoding.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // Checked before the loop reads ahead, so a sequence cut off by the end of the text counts
        // as malformed.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not characters.
        static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp < kMinimum[extra < 0 ? 0 : extra]) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // still found. The price is one U+FFFD per bad byte: a lone E2 82 at the end gives
            // two.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Picks the shortest form for the value. U+00E9 takes two bytes: 0xC0 | 3 is C3 and 0x80 | 0x29 is
// A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Writes one code point per element, so the positions in RichText::effects also count code points
// of this string, not its bytes.
std::string RichText::PlainText() const {
    std::string out;
    for (const RichTextElement& e : elements) AppendUtf8(out, e.isSprite() ? char32_t(0xFFFC) : e.codepoint);
    return out;
}

namespace {

// The inside of one tag, between '<' and '>'.
struct Tag {
    bool closing = false;
    std::string name;   // lower case
    std::string value;  // after '=' directly on the name
    bool hasValue = false;
    std::vector<std::pair<std::string, std::string>> attributes;
};

std::string Narrow(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

// Strips one pair of matching quotes. A value with a quote on one side only, or a single quote
// character alone, comes back unchanged.
std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Splits the tag into name, direct value and attributes without judging whether the name is known;
// ParseRichText does that. Values and keys end at a space. For "sprite index=3" the name is
// "sprite", there is no direct value, and the one attribute is index with value 3. On false the
// tag may be half filled and must not be used.
bool ParseTag(std::u32string_view body, Tag& tag) {
    std::string s = Narrow(body);
    size_t i = 0;
    if (i < s.size() && s[i] == '/') {
        tag.closing = true;
        ++i;
    }
    size_t nameStart = i;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '-' || s[i] == '_')) ++i;
    // Without a name right after '<' or '/' this is no tag, which keeps text such as "a < b > c"
    // as written.
    if (i == nameStart) return false;
    for (size_t k = nameStart; k < i; ++k) tag.name.push_back(static_cast<char>(std::tolower(s[k])));
    if (i < s.size() && s[i] == '=') {
        size_t vs = ++i;
        while (i < s.size() && s[i] != ' ') ++i;
        tag.value = Unquote(s.substr(vs, i - vs));
        tag.hasValue = true;
    }
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size()) break;
        size_t ks = i;
        while (i < s.size() && s[i] != '=' && s[i] != ' ') ++i;
        std::string key = s.substr(ks, i - ks);
        std::string value;
        if (i < s.size() && s[i] == '=') {
            size_t vs = ++i;
            while (i < s.size() && s[i] != ' ') ++i;
            value = Unquote(s.substr(vs, i - vs));
        }
        // A bare word is an attribute with an empty value, but a '=' with no key before it spoils
        // the whole tag.
        if (key.empty()) return false;
        tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    // A closing tag carries nothing but its name, so "/color=#FF0000" is refused and stays
    // visible.
    return !(tag.closing && (tag.hasValue || !tag.attributes.empty()));
}

// The whole string must be a number from 0 up that fits an int: "12" passes, while "12a", "-1" and
// an overflowing value fail.
bool ParseIndex(const std::string& v, int& out) {
    if (v.empty()) return false;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && p == v.data() + v.size() && out >= 0;
}

}  // namespace

RichText ParseRichText(std::string_view text, bool richText) {
    RichText result;
    std::u32string s = DecodeUtf8(text);
    std::vector<Color> colors;            // open <color> tags
    // Indices into result.effects still open, by effect: a closing tag finds
    // its span without walking every open one.
    std::map<TextEffect, std::vector<size_t>> openEffects;
    // The next '>' and '<' at or after a place, found once and kept while the
    // scan is before them: every character is looked at a bounded number of
    // times, so text full of '<' stays linear.
    size_t nextClose = 0, nextOpenAt = 0;
    // Callers must pass a growing place, since a cached hit is reused until the scan passes it. A
    // cached npos is final: nothing found from an earlier place means nothing later either.
    auto findFrom = [&](size_t& cache, char32_t c, size_t from) {
        if (cache != std::u32string::npos && cache < from) cache = s.find(c, from);
        return cache;
    };

    // Takes the innermost open colour, so a colour tag affects only characters pushed while it is
    // open.
    auto pushChar = [&](char32_t c) {
        RichTextElement e;
        e.codepoint = c;
        if (!colors.empty()) {
            e.hasColor = true;
            e.color = colors.back();
        }
        result.elements.push_back(e);
    };

    size_t i = 0;
    while (i < s.size()) {
        char32_t c = s[i];
        if (c == U'\r') {  // Windows line ends from designer files
            ++i;
            continue;
        }
        if (!richText || c != U'<') {
            pushChar(c);
            ++i;
            continue;
        }
        size_t close = findFrom(nextClose, U'>', i + 1);
        size_t nextOpen = findFrom(nextOpenAt, U'<', i + 1);
        Tag tag;
        bool understood = false;
        // Another '<' before the '>' means this one opens no tag. In "1 < 2<br>" the first '<'
        // stays as text and the second starts the line break.
        if (close != std::u32string::npos && (nextOpen == std::u32string::npos || nextOpen > close) &&
            ParseTag(std::u32string_view(s).substr(i + 1, close - i - 1), tag)) {
            TextEffect effect = TextEffectFromTag(tag.name);
            if (tag.name == "color") {
                if (tag.closing) {
                    if (!colors.empty()) colors.pop_back();
                    understood = true;
                } else if (tag.hasValue && tag.attributes.empty() && !tag.value.empty() && tag.value[0] == '#') {
                    Color col;
                    if (Color::FromHex(tag.value, col)) {
                        colors.push_back(col);
                        understood = true;
                    }
                }
            } else if (tag.name == "sprite" && !tag.closing) {
                int index = -1;
                std::string v = tag.hasValue ? tag.value : "";
                // An index attribute wins over the direct value, and with neither the empty string
                // fails in ParseIndex.
                for (auto& [k, val] : tag.attributes)
                    if (k == "index") v = val;
                if (ParseIndex(v, index)) {
                    RichTextElement e;
                    e.spriteIndex = index;
                    result.elements.push_back(e);
                    understood = true;
                }
            } else if (tag.name == "br" && !tag.closing && !tag.hasValue) {
                // Goes through pushChar, so the break looks just like a typed newline to later
                // code. Attributes are not checked here, which lets "<br/>" through: its '/' is
                // read as an attribute.
                pushChar(U'\n');
                understood = true;
            } else if (effect != TextEffect::None) {
                if (tag.closing) {
                    // Each effect has its own stack, so different effects may overlap without
                    // nesting, while spans of the same effect close innermost first.
                    auto& open = openEffects[effect];
                    if (!open.empty()) {
                        result.effects[open.back()].end = static_cast<int>(result.elements.size());
                        open.pop_back();
                    }
                    understood = true;
                } else if (!tag.hasValue) {
                    TextEffectSpan span;
                    span.effect = effect;
                    span.start = static_cast<int>(result.elements.size());
                    span.parameters = tag.attributes;
                    // Keeps an index rather than a pointer, because growing result.effects may
                    // move the spans.
                    openEffects[effect].push_back(result.effects.size());
                    result.effects.push_back(std::move(span));
                    understood = true;
                }
            }
        }
        if (understood) {
            i = close + 1;
        } else {
            // Only the '<' is emitted; the rest of the unknown tag is then scanned as ordinary
            // text.
            pushChar(c);
            ++i;
        }
    }
    // Spans still open have their end at 0 until this loop sets it, so it must run after the last
    // element is pushed.
    for (auto& [effect, open] : openEffects)
        for (size_t k : open) result.effects[k].end = static_cast<int>(result.elements.size());
    return result;
}

}  // namespace engine
