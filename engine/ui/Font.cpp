/*
 * Loads TrueType files through stb_truetype, answers text measurements scaled to a requested size,
 * and draws glyphs on demand into a single-channel atlas. Rasterize caches each glyph's place by
 * character and pixel size and raises _atlasVersion when pixels change; atlasTexture compares that
 * version with the last upload. When the atlas is full it is wiped, so texture coordinates handed
 * out earlier hold only while the version shows no restart. A font without _info still works, with
 * estimated measurements and empty glyphs.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/render/Texture.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A new game empties the default font's atlas only once something has used it.
bool g_defaultMade = false;
}  // namespace

// Defined here, where Texture and stbtt_fontinfo are complete types.
Font::~Font() = default;

Texture* Font::atlasTexture() {
    if (!_texture) {
        _texture = std::make_unique<Texture>(kAtlasSize, kAtlasSize, TextureFormat::Alpha8);
        _texture->name = "font atlas";
        _texture->wrapMode = WrapMode::Clamp;
        // Any version other than the current one forces the first upload below.
        _textureVersion = _atlasVersion - 1;
    }
    if (_textureVersion != _atlasVersion) {
        _texture->SetPixels(_atlas);
        _textureVersion = _atlasVersion;
    }
    return _texture.get();
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font: cannot read '" + path + "'");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_path = path;
    font->_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto info = std::make_unique<stbtt_fontinfo>();
    // An empty file is ruled out before stb reads the header bytes.
    int offset = font->_data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info.get(), font->_data.data(), offset)) {
        Log::Error("Font: '" + path + "' is not a TrueType font");
        return nullptr;
    }
    // The font info keeps a pointer into _data, so that buffer must stay unchanged for as long as
    // _info is in use.
    font->_info = std::move(info);
    // These are in unscaled font units and must be multiplied by Scale before use.
    stbtt_GetFontVMetrics(font->_info.get(), &font->_ascent, &font->_descent, &font->_lineGap);
    font->ClearAtlas();
    return font;
}

const std::shared_ptr<Font>& Font::Default() {
    static std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> f = Load(kDefaultFontPath);
        if (!f) {
            // If the system font can't be loaded, an empty font takes its place, so callers never
            // get null.
            f.reset(new Font());
            f->_path = kDefaultFontPath;
            f->ClearAtlas();
        }
        return f;
    }();
    g_defaultMade = true;
    return font;
}

// Resets pixels and pen only. A caller that wipes an atlas already in use must also drop _glyphs
// and raise the version, as StartOver does.
void Font::ClearAtlas() {
    _atlas.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    // Three by three, so that filtering at the middle texel reads full white.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) _atlas[static_cast<size_t>(y) * kAtlasSize + static_cast<size_t>(x)] = 255;
    // Columns 0 to 2 hold the block and column 3 stays blank. After a first-row glyph of height h,
    // the next row starts at h + 2, which is at least 3 and so clears the block.
    _penX = 4;  // the first row of glyphs goes beside the block, later rows above it
    _penY = 1;
    _rowHeight = 0;
}

void Font::StartOver() {
    // Cached entries would otherwise point at pixels that have been wiped.
    _glyphs.clear();
    ClearAtlas();
    ++_atlasVersion;
}

void Font::StartDefaultAfresh() {
    // Without the check, Default() would load the font just to clear it.
    if (g_defaultMade) Default()->StartOver();
}

// Treats size as pixels per em: a font with 2048 units per em at size 20 gives 20 / 2048.
float Font::Scale(float size) const {
    return _info ? stbtt_ScaleForMappingEmToPixels(_info.get(), size) : 0.0f;
}

float Font::Ascent(float size) const { return _info ? _ascent * Scale(size) : size * 0.8f; }
// Descent is negative, below the baseline, which is why LineHeight subtracts it. Without font
// data, size 10 gives an ascent of 8, a descent of -2 and a line height of 12.
float Font::Descent(float size) const { return _info ? _descent * Scale(size) : -size * 0.2f; }
float Font::LineHeight(float size) const {
    return _info ? (_ascent - _descent + _lineGap) * Scale(size) : size * 1.2f;
}

// Index 0 is TrueType's missing-glyph entry, which HasGlyph relies on; a font without data has no
// glyphs.
int Font::GlyphIndex(char32_t cp) const {
    return _info ? stbtt_FindGlyphIndex(_info.get(), static_cast<int>(cp)) : 0;
}

bool Font::HasGlyph(char32_t cp) const { return GlyphIndex(cp) != 0; }

GlyphMetrics Font::Metrics(char32_t cp, float size) const {
    GlyphMetrics m;
    if (!_info) {
        m.advance = size * 0.5f;
        return m;
    }
    float scale = Scale(size);
    int glyph = GlyphIndex(cp);
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(_info.get(), glyph, &advance, &lsb);
    m.advance = advance * scale;
    int x0, y0, x1, y1;
    // A glyph with no outline, such as a space, keeps its advance while its box stays at the
    // defaults.
    if (stbtt_GetGlyphBox(_info.get(), glyph, &x0, &y0, &x1, &y1) && !stbtt_IsGlyphEmpty(_info.get(), glyph)) {
        m.min = {x0 * scale, y0 * scale};
        m.max = {x1 * scale, y1 * scale};
    }
    return m;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (!_info) return 0.0f;
    return stbtt_GetGlyphKernAdvance(_info.get(), GlyphIndex(left), GlyphIndex(right)) * Scale(size);
}

AtlasGlyph Font::Rasterize(char32_t cp, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    // The clamped size fits in the low 16 bits, so character and size can't collide: 'A' (65) at
    // 32 pixels gives 65 * 65536 + 32 = 4259872.
    uint64_t key = (static_cast<uint64_t>(cp) << 16) | static_cast<uint64_t>(pixelSize);
    auto found = _glyphs.find(key);
    if (found != _glyphs.end()) return found->second;

    AtlasGlyph g;
    if (_info) {
        int glyph = GlyphIndex(cp);
        float scale = Scale(static_cast<float>(pixelSize));
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBox(_info.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        // A glyph with no pixels, or one too large for the atlas, stays marked empty and is cached
        // that way.
        if (w > 0 && h > 0 && w < kAtlasSize - 2 && h < kAtlasSize - 2) {
            // The extra texel leaves a gap between neighbours, so filtering doesn't pick up the
            // next glyph's pixels.
            if (_penX + w + 1 > kAtlasSize) {
                _penX = 1;
                _penY += _rowHeight + 1;
                _rowHeight = 0;
            }
            if (_penY + h + 1 > kAtlasSize) {
                // Full: start over. Glyphs handed out earlier are re-rasterised on
                // their next request, and the version tells the renderer to re-upload.
                StartOver();
            }
            // The atlas keeps rows from the bottom like every texture of ours;
            // stb writes them from the top, so go through a scratch bitmap.
            std::vector<uint8_t> scratch(static_cast<size_t>(w) * h);
            stbtt_MakeGlyphBitmap(_info.get(), scratch.data(), w, h, w, scale, scale, glyph);
            for (int row = 0; row < h; ++row)
                std::copy_n(scratch.data() + (h - 1 - row) * w, w,
                            _atlas.data() + static_cast<size_t>(_penY + row) * kAtlasSize + _penX);
            float inv = 1.0f / kAtlasSize;
            g.uv = {_penX * inv, _penY * inv, (_penX + w) * inv, (_penY + h) * inv};
            // stb's box has y pointing down, so the signs flip and top and bottom trade places: y0
            // = -15 and y1 = 3 become min.y = -3 and max.y = 15.
            g.min = {static_cast<float>(x0), static_cast<float>(-y1)};
            g.max = {static_cast<float>(x1), static_cast<float>(-y0)};
            g.empty = false;
            _penX += w + 1;
            _rowHeight = std::max(_rowHeight, h);
            // Makes the next atlasTexture call upload the new pixels.
            ++_atlasVersion;
        }
    }
    // Inserted only now because StartOver may have emptied the cache since the lookup above.
    return _glyphs.emplace(key, g).first->second;
}

}  // namespace engine

// A new game starts with an empty atlas: which glyphs one game drew never
// decides what the next one rasterises.
ENGINE_RUN_STATE(&engine::Font::StartDefaultAfresh)
