#pragma once
#include "engine/render/SpriteBatch.h"
#include "engine/ui/UIDrawList.h"

#include <vector>

namespace engine {

// Draws a canvas draw list through sprite batches over whatever the cameras
// drew: the world-space canvases seen by the main camera, then the overlay
// canvases over the screen. Keeps its batches (their GL buffers) and its
// scratch vertices from frame to frame. Does nothing without a display.
class UIRenderer {
public:
    UIRenderer() = default;
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    void Draw(const UIDrawList& list);
    // Into a batch that has begun (the caller owns Begin/End). With
    // `batching`, plain shapes are drawn from the glyph atlas's white texel,
    // so that they join the text around them in one draw, and triangles that
    // are wholly transparent are left out.
    void Draw(const UIDrawList& list, SpriteBatch& batch, bool worldSpace, bool batching = true);

    // Of the last Draw of a whole list.
    int drawCalls() const { return _drawCalls; }
    long verticesDrawn() const { return _verticesDrawn; }

private:
    SpriteBatch _world, _overlay;
    std::vector<SpriteVertex> _vertices;
    int _drawCalls = 0;
    long _verticesDrawn = 0;
};

}  // namespace engine
