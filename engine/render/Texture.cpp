/*
 * Decodes image files into CPU pixel arrays and uploads those to OpenGL when a texture is bound.
 * Methods that change the pixels or the size only mark the texture dirty; Bind creates the GL
 * texture if needed and sends the whole image again while that mark is set. The GL name is tied to
 * the device generation it was created in, so a name from an earlier generation is dropped, not
 * used or deleted. Rows are stored bottom first, which is why decoded images are turned over on
 * the way in.
 */
#include "engine/render/GL.h"
#include "engine/render/Texture.h"

#include "engine/render/GraphicsDevice.h"

#include <stb/stb_image.h>

#include <cstring>

namespace engine {
namespace {
// Takes over `data`, which must come from stb_image with four channels a pixel, and frees it once
// the rows are copied.
std::unique_ptr<Texture> FromStb(unsigned char* data, int w, int h) {
    auto tex = std::make_unique<Texture>(w, h);
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, row 0 of the texture is filled from row 2 of the image, row 1 from row 1 and row
    // 2 from row 0.
    for (int y = 0; y < h; ++y)  // image files list rows from the top
        std::memcpy(px.data() + static_cast<size_t>(y) * row, data + static_cast<size_t>(h - 1 - y) * row, row);
    stbi_image_free(data);
    tex->SetPixels(std::move(px));
    return tex;
}
}  // namespace

// The format has to be set before Resize runs, because Resize reads it to size the pixel array.
Texture::Texture(int width, int height, TextureFormat format) : _format(format) { Resize(width, height); }

Texture::~Texture() {
    // A name from an earlier generation may by now belong to another texture, so it is deleted
    // only while its own generation is current and a device exists.
    if (_gl && _gpuGeneration == GraphicsDevice::Generation() && GraphicsDevice::Find())
        glDeleteTextures(1, &_gl);
}

std::unique_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The last argument makes stb_image deliver four channels whatever the file holds; `n`
    // receives the file's own count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = std::string("cannot read image '") + path + "': " + stbi_failure_reason();
        return nullptr;
    }
    auto tex = FromStb(data, w, h);
    auto slash = path.find_last_of('/');
    // The name is the part after the last slash: "ui/icon.png" has it at index 2, so the name
    // starts at index 3, "icon.png". A path without a slash is used whole.
    tex->name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return tex;
}

std::unique_ptr<Texture> Texture::FromMemory(const uint8_t* bytes, size_t size, std::string* error) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = std::string("cannot decode image: ") + stbi_failure_reason();
        return nullptr;
    }
    return FromStb(data, w, h);
}

Texture* Texture::White() {
    static Texture* white = [] {
        auto* t = new Texture(1, 1);  // kept for the whole run
        t->name = "White";
        t->SetPixels({255, 255, 255, 255});
        return t;
    }();
    return white;
}

// Clears all pixels to zero rather than keeping the old picture; negative sizes count as 0. An 8 x
// 4 texture takes 128 bytes as RGBA32 and 32 as Alpha8.
void Texture::Resize(int width, int height) {
    _width = width < 0 ? 0 : width;
    _height = height < 0 ? 0 : height;
    size_t bpp = _format == TextureFormat::RGBA32 ? 4 : 1;
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * bpp, 0);
    _dirty = true;
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
    size_t bpp = _format == TextureFormat::RGBA32 ? 4 : 1;
    // Keeps the array at exactly the size Bind tells GL to read: short input is padded with zeros,
    // long input is cut.
    pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * bpp, 0);
    _pixels = std::move(pixels);
    _dirty = true;
}

// Clips pixel by pixel, so the block may hang over any edge. The source is still stepped by the
// full `w`: with x = -2 and w = 4, columns 0 and 1 are skipped and column 2 lands at x = 0.
void Texture::SetPixelsRegion(int x, int y, int w, int h, const uint8_t* data) {
    size_t bpp = _format == TextureFormat::RGBA32 ? 4 : 1;
    for (int row = 0; row < h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= _height) continue;
        for (int col = 0; col < w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= _width) continue;
            std::memcpy(&_pixels[(static_cast<size_t>(ty) * static_cast<size_t>(_width) + static_cast<size_t>(tx)) * bpp],
                        data + (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)) * bpp, bpp);
        }
    }
    _dirty = true;
}

// Const for callers that only draw; the GL name, its generation and the dirty mark are mutable for
// this reason. It leaves the texture bound to GL_TEXTURE_2D on the active unit.
unsigned Texture::Bind() const {
    if (!GraphicsDevice::Find() || _width == 0 || _height == 0) return 0;
    // The new generation knows nothing of the old name, so the texture is created afresh and its
    // pixels are sent again from the CPU copy.
    if (_gpuGeneration != GraphicsDevice::Generation()) {
        _gl = 0;
        _dirty = true;
    }
    if (!_gl) {
        glGenTextures(1, &_gl);
        _gpuGeneration = GraphicsDevice::Generation();
    }
    glBindTexture(GL_TEXTURE_2D, _gl);
    if (_dirty) {
        // Rows are tightly packed. With GL's default alignment of 4, an Alpha8 texture 5 pixels
        // wide would be read 8 bytes a row instead of 5.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (_format == TextureFormat::RGBA32) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
        } else {
            // Glyph coverage: white with the byte as alpha.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, _height, 0, GL_RED, GL_UNSIGNED_BYTE, _pixels.data());
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
        bool linear = filterMode == FilterMode::Bilinear;
        // Only level 0 is uploaded, while GL's default minifying filter expects mipmaps, so a
        // filter without them must be set here. Filter and wrap modes are read together with an
        // upload.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        GLint wrap = wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        _dirty = false;
    }
    return _gl;
}

}  // namespace engine
