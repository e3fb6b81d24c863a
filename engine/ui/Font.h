#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

class Texture;

// Horizontal metrics of a glyph at one size, in the label's units (y up,
// relative to the pen on the baseline).
struct GlyphMetrics {
    float advance = 0.0f;
    Vector2 min{0.0f, 0.0f};  // ink box; empty for blanks
    Vector2 max{0.0f, 0.0f};
};

// A glyph rasterised into the font's atlas at a whole pixel size.
struct AtlasGlyph {
    Vector4 uv{0, 0, 0, 0};     // u0, v0 (bottom), u1, v1 (top)
    Vector2 min{0, 0};          // bitmap box in pixels relative to the pen, y up
    Vector2 max{0, 0};
    bool empty = true;          // blanks have no bitmap
};

// A TrueType font read with stb_truetype. The font size of a label is its em
// size in the label's units. Glyphs are rasterised on demand into a single
// grey atlas that the renderer uploads whenever `atlasVersion()` moves.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (with an error in the log naming the file) when the file cannot be
    // read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // DejaVu Sans from the system fonts; a font that draws nothing (every
    // glyph a blank of half an em) when it is missing, so labels still lay out.
    static const std::shared_ptr<Font>& Default();

    bool valid() const { return _info != nullptr; }
    const std::string& path() const { return _path; }

    float Ascent(float size) const;    // above the baseline, positive
    float Descent(float size) const;   // below the baseline, negative
    float LineHeight(float size) const;  // ascent - descent + line gap
    GlyphMetrics Metrics(char32_t cp, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t cp) const;

    // The atlas: one byte a pixel, rows from the bottom (uv 0,0 is the lower-left).
    AtlasGlyph Rasterize(char32_t cp, int pixelSize);
    int atlasWidth() const { return kAtlasSize; }
    int atlasHeight() const { return kAtlasSize; }
    const std::vector<uint8_t>& atlasPixels() const { return _atlas; }
    uint32_t atlasVersion() const { return _atlasVersion; }
    // The atlas as a grey texture for drawing, brought up to date first.
    Texture* atlasTexture();
    // The middle of a block of full texels that the atlas always keeps, so
    // that plain shapes can be drawn with the glyphs' texture.
    static Vector2 WhiteTexelUV() { return Vector2(1.5f / kAtlasSize); }
    // Empties the default font's atlas (a new game).
    static void StartDefaultAfresh();

private:
    Font() = default;
    int GlyphIndex(char32_t cp) const;
    float Scale(float size) const;
    // Empties the atlas but for its white block; glyphs start again after it.
    void ClearAtlas();
    // Forgets every glyph and empties the atlas; the version moves.
    void StartOver();

    static constexpr int kAtlasSize = 1024;
    std::string _path;
    std::vector<unsigned char> _data;
    std::unique_ptr<stbtt_fontinfo> _info;
    int _ascent = 0, _descent = 0, _lineGap = 0;

    std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
    std::vector<uint8_t> _atlas;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    uint32_t _atlasVersion = 0;
    std::unique_ptr<Texture> _texture;
    uint32_t _textureVersion = 0;
};

}  // namespace engine
