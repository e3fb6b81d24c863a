/*
 * Turns parsed text into positioned quads in three passes. The first measures each element, the
 * second cuts the elements into lines, and the third places the lines by alignment and emits quads
 * for what is visible. Lines hold element ranges, not copies, so a quad can name its element by
 * its index in the parsed text. Y grows upwards, with descent a signed offset from the baseline.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

struct Line {
    int begin = 0;   // element range [begin, end)
    int end = 0;
    float width = 0; // without trailing blanks
};

}  // namespace

TextLayoutResult LayoutText(const RichText& text, const Font& font, const Rect& rect,
                            const TextLayoutSettings& settings) {
    TextLayoutResult result;
    const auto& els = text.elements;
    const int n = static_cast<int>(els.size());
    const float size = std::max(0.0f, settings.fontSize);
    const float ascent = font.Ascent(size);
    const float descent = font.Descent(size);
    // Line spacing counts in hundredths of the font size: at size 36 a spacing of 10 adds 3.6
    // units.
    const float lineHeight = font.LineHeight(size) + settings.lineSpacing * size * 0.01f;

    std::vector<float> advance(n, 0.0f);
    std::vector<GlyphMetrics> metrics(n);
    for (int i = 0; i < n; ++i) {
        const RichTextElement& e = els[i];
        if (e.isSprite()) {
            float aspect = settings.spriteAspect ? settings.spriteAspect(e.spriteIndex) : 1.0f;
            // Written as a negation so that NaN also falls back to a square, along with zero and
            // negative ratios.
            if (!(aspect > 0.0f)) aspect = 1.0f;
            float h = ascent - descent;
            metrics[i].min = {0.0f, descent};
            metrics[i].max = {h * aspect, ascent};
            metrics[i].advance = h * aspect;
        } else if (!e.isNewline()) {
            metrics[i] = font.Metrics(e.codepoint, size);
        }
        advance[i] = metrics[i].advance;
        // Kerning goes into the earlier element's advance, while metrics keeps the bare advance
        // for measuring the end of a line.
        if (i > 0 && !e.isSprite() && !els[i - 1].isSprite() && !e.isNewline())
            advance[i - 1] += font.Kerning(els[i - 1].codepoint, e.codepoint, size);
    }

    // Break into lines.
    std::vector<Line> lines;
    const bool wrap = settings.wrap && rect.width > 0.0f;
    int i = 0;
    // With <= an empty text still makes one empty line, so its line count is 1 and its height that
    // of one line.
    while (i <= n) {
        Line line;
        line.begin = i;
        float x = 0.0f;
        int lastBlank = -1;
        int j = i;
        for (; j < n; ++j) {
            const RichTextElement& e = els[j];
            if (e.isNewline()) break;
            if (e.isSpace()) {
                lastBlank = j;
                x += advance[j];
                continue;
            }
            // The test j > i lets the first element in however wide it is, so every pass moves
            // forward. The small margin keeps rounding from wrapping a line that just fits.
            if (wrap && j > i && x + metrics[j].advance > rect.width + 0.001f) {
                // With advances of 10 and a width of 45, "ab cd" overflows at 'd' (40 + 10), goes
                // back to the blank at 2, and the next line starts at 'c'. Without such a blank
                // the line ends before the element that overflowed.
                if (lastBlank > i) j = lastBlank;  // break at the blank
                break;
            }
            x += advance[j];
        }
        line.end = j;
        lines.push_back(line);
        if (j >= n) break;
        // Skip the newline, or the blanks at a wrap point.
        if (els[j].isNewline()) {
            i = j + 1;
            if (i == n) {  // a final line break still opens an empty line
                lines.push_back({n, n, 0.0f});
                break;
            }
        } else {
            i = j;
            while (i < n && els[i].isSpace()) ++i;
            // Blanks that end the text after a wrap do not open another line.
            if (i == n) break;
        }
    }

    for (Line& line : lines) {
        int last = line.end;
        while (last > line.begin && els[last - 1].isSpace()) --last;
        // Kerning against whatever follows the last glyph does not widen the line.
        float w = 0.0f;
        for (int k = line.begin; k < last; ++k) w += k + 1 < last ? advance[k] : metrics[k].advance;
        line.width = w;
        result.preferredSize.x = std::max(result.preferredSize.x, w);
    }
    result.lineCount = static_cast<int>(lines.size());
    // The first line counts from ascent to descent and only later ones add a line height, so line
    // spacing does not pad a single line.
    float blockHeight = lines.empty() ? 0.0f : (ascent - descent) + lineHeight * (lines.size() - 1);
    result.preferredSize.y = blockHeight;

    // Relies on the enum listing its members row by row: BottomLeft is 6, giving column 0 and row
    // 2.
    int column = static_cast<int>(settings.alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(settings.alignment) / 3;     // 0 top, 1 middle, 2 bottom
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.yMin() + blockHeight;

    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float baseline = top - ascent - lineHeight * static_cast<float>(l);
        float x = column == 0 ? rect.xMin() : column == 1 ? rect.center().x - line.width * 0.5f : rect.xMax() - line.width;
        for (int k = line.begin; k < line.end; ++k) {
            const RichTextElement& e = els[k];
            const GlyphMetrics& m = metrics[k];
            if (!e.isSpace() && (e.isSprite() || m.max.x > m.min.x)) {
                GlyphQuad q;
                q.pen = {x, baseline};
                q.min = q.pen + m.min;
                q.max = q.pen + m.max;
                q.codepoint = e.codepoint;
                q.spriteIndex = e.spriteIndex;
                q.element = k;
                q.line = static_cast<int>(l);
                q.hasColor = e.hasColor;
                q.color = e.color;
                result.quads.push_back(q);
            }
            // Blanks and glyphs without an area get no quad but still move the pen.
            x += advance[k];
        }
    }
    return result;
}

}  // namespace engine
