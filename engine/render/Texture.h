#pragma once
#include "engine/scene/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { RGBA32, Alpha8 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

// Pixels on the CPU (rows from the bottom, so uv (0, 0) is the lower-left
// corner), uploaded to the GPU on first use.
class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    ~Texture() override;

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    // Reads a PNG (any stb_image format). Null with `error` set on failure.
    static std::unique_ptr<Texture> Load(const std::string& path, std::string* error = nullptr);
    static std::unique_ptr<Texture> FromMemory(const uint8_t* bytes, size_t size, std::string* error = nullptr);
    // A shared 1 x 1 white texture (what "no texture" draws with).
    static Texture* White();

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    // RGBA32: 4 bytes a pixel; Alpha8: one. Rows from the bottom.
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    void SetPixels(std::vector<uint8_t> pixels);
    // Replaces a block (for glyph atlases); rows from the bottom.
    void SetPixelsRegion(int x, int y, int w, int h, const uint8_t* data);
    void Resize(int width, int height);

    // GPU side: the GL texture name, uploading first; 0 without graphics.
    unsigned Bind() const;

private:
    int _width = 0, _height = 0;
    TextureFormat _format = TextureFormat::RGBA32;
    std::vector<uint8_t> _pixels;
    mutable unsigned _gl = 0;
    mutable uint64_t _gpuGeneration = 0;
    mutable bool _dirty = true;
};

}  // namespace engine
