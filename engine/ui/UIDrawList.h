#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture;
class Font;

struct UIVertex {
    Vector3 position;  // world space: screen pixels for overlay canvases
    Vector2 uv;
    Color color;
};

// A run of triangles drawn with one texture and one clip rect.
struct UIDrawBatch {
    const Texture* texture = nullptr;  // null: plain colour
    Font* font = nullptr;              // set: the texture is this font's grey atlas
    bool clipped = false;
    Rect clip;                         // screen pixels, when clipped
    bool worldSpace = false;           // drawn by the cameras, not over the screen
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// What the canvases draw in one frame, in order: the geometry of every visible
// element of every enabled canvas, back to front. The renderer turns it into
// draw calls; tests read it directly.
class UIDrawList {
public:
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawBatch> batches;

    void Clear();
    // Selects what the following geometry is drawn with: the canvas system
    // sets the clip and space of each element, the element its texture.
    void SetContext(const Rect* clip, bool worldSpace);
    void SetTexture(const Texture* texture, Font* font = nullptr);
    // Corners counter-clockwise from the bottom-left.
    void AddQuad(const Vector3 corners[4], const Vector2 uvs[4], const Color& color);
    void AddQuad(const Vector3 corners[4], const Vector2 uvs[4], const Color colors[4]);
    // Triangles over `points` (indices into it).
    void AddMesh(const std::vector<UIVertex>& points, const std::vector<uint16_t>& triangles);

    size_t quadCount() const { return indices.size() / 6; }

private:
    UIDrawBatch& Current();
    void Select(const UIDrawBatch& next);
    UIDrawBatch _state;
    bool _stateDirty = true;
};

}  // namespace engine
