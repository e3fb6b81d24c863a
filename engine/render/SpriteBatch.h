#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

// A vertex of 2D (and particle) geometry: position, uv, colour (8-bit RGBA).
struct SpriteVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    uint8_t color[4] = {255, 255, 255, 255};
    void SetColor(const Color& c);
};

// Streams vertices to a GL buffer and draws them (no GL work without a device).
class DynamicGeometry {
public:
    ~DynamicGeometry();
    // mode: 0 triangles, 1 lines.
    void Draw(const SpriteVertex* vertices, size_t count, int mode);

private:
    unsigned _vao = 0, _vbo = 0;
    size_t _capacity = 0;
    uint64_t _generation = 0;
};

enum class BlendMode { Alpha, Additive };

// Textured, coloured quads in batches: the canvas draws images and glyphs
// through it, particles use it in world space. Quads sharing a texture, a
// blend mode and a clip rectangle go out in one draw call, in submission
// order (later quads cover earlier ones). Without graphics every call is
// accepted and nothing is drawn.
class SpriteBatch {
public:
    SpriteBatch() = default;
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Screen space: positions in pixels of a screen of that size, origin at the
    // bottom left, y up. No depth test.
    void Begin(int screenWidth, int screenHeight);
    // Any space: `toClip` maps positions to GL clip space (a world-space canvas
    // passes viewProjection * canvasLocalToWorld). With depthTest the quads are
    // hidden behind nearer geometry but write no depth.
    void Begin(const Matrix4x4& toClip, bool depthTest = false);
    // Draws what is left and restores the GL state it changed.
    void End();

    // One quad. Corners in order bottom-left, top-left, top-right, bottom-right
    // (any shape: rotated and skewed rectangles are fine); uvs for the same
    // corners. texture null draws with white (solid colour).
    void DrawQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], const Color& color);
    void DrawQuad(const Texture* texture, const Vector3 corners[4], const Vector2 uvs[4], const Color& color);
    // Axis-aligned rectangle with a uv rectangle ({0, 0, 1, 1} is the whole texture).
    void DrawRect(const Texture* texture, const Rect& rect, const Rect& uvRect, const Color& color);
    // Free triangles (filled radial images, text meshes): count a multiple of 3.
    void DrawTriangles(const Texture* texture, const SpriteVertex* vertices, size_t count);

    void SetBlendMode(BlendMode mode);
    // Clipping in screen pixels (scroll views, masks): nested clips intersect.
    void PushClipRect(const Rect& rect);
    void PopClipRect();

    // Draw calls issued since the last Begin (tests and the debug overlay).
    int drawCalls() const { return _drawCalls; }
    long verticesDrawn() const { return _verticesDrawn; }

private:
    void Flush();
    void Switch(const Texture* texture);

    std::vector<SpriteVertex> _vertices;
    const Texture* _texture = nullptr;
    bool _hasTexture = false;
    BlendMode _blend = BlendMode::Alpha;
    std::vector<Rect> _clips;
    Matrix4x4 _toClip{1.0f};
    int _screenW = 0, _screenH = 0;
    bool _depthTest = false;
    bool _begun = false;
    // What the last flush of this Begin left set (-1: not known yet).
    bool _prepared = false;
    int _appliedBlend = -1, _appliedClip = -1;
    int _drawCalls = 0;
    long _verticesDrawn = 0;
    DynamicGeometry _geometry;
};

}  // namespace engine
