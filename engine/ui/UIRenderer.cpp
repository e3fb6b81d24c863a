#include "engine/ui/UIRenderer.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Font.h"

namespace engine {

void UIRenderer::Draw(const UIDrawList& list) {
    _drawCalls = 0;
    _verticesDrawn = 0;
    Display* display = Display::Find();
    if (!display || !display->hasGraphics() || list.batches.empty()) return;
    auto* render = World::Current().FindSystem<RenderSystem>();
    bool batching = !render || render->options.canvasBatching;
    // World-space canvases first, seen by the main camera and hidden behind
    // nearer scenery; the overlay canvases over everything.
    bool anyWorld = false;
    for (const UIDrawBatch& b : list.batches) anyWorld |= b.worldSpace;
    if (Camera* camera = anyWorld ? Camera::main() : nullptr) {
        _world.Begin(camera->projectionMatrix() * FrameRenderer::MirrorZ() * camera->worldToCameraMatrix(), true);
        Draw(list, _world, true, batching);
        _world.End();
        _drawCalls += _world.drawCalls();
        _verticesDrawn += _world.verticesDrawn();
    }
    _overlay.Begin(display->width(), display->height());
    Draw(list, _overlay, false, batching);
    _overlay.End();
    _drawCalls += _overlay.drawCalls();
    _verticesDrawn += _overlay.verticesDrawn();
}

void UIRenderer::Draw(const UIDrawList& list, SpriteBatch& batch, bool worldSpace, bool batching) {
    // Text in the default font is most of what a canvas draws; plain shapes
    // take its atlas too unless they sit between other textures only.
    const Texture* atlas = batching ? Font::Default()->atlasTexture() : nullptr;
    const Vector2 white = Font::WhiteTexelUV();
    bool clipOpen = false;
    Rect openClip;
    for (const UIDrawBatch& b : list.batches) {
        if (b.worldSpace != worldSpace || b.indexCount == 0) continue;
        const bool plain = !b.texture && atlas;
        _vertices.clear();
        _vertices.reserve(b.indexCount);
        for (uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount; i += 3) {
            SpriteVertex corner[3];
            for (int k = 0; k < 3; ++k) {
                const UIVertex& v = list.vertices[list.indices[i + static_cast<uint32_t>(k)]];
                corner[k].position = v.position;
                corner[k].uv = plain ? white : v.uv;
                corner[k].SetColor(v.color);
            }
            // Blending leaves the frame as it was under a triangle of no opacity at all.
            if (batching && corner[0].color[3] == 0 && corner[1].color[3] == 0 && corner[2].color[3] == 0) continue;
            _vertices.insert(_vertices.end(), corner, corner + 3);
        }
        if (_vertices.empty()) continue;
        // Neighbours under the same mask stay in one clip (a new clip is a new draw).
        if (clipOpen && (!b.clipped || !(b.clip == openClip))) {
            batch.PopClipRect();
            clipOpen = false;
        }
        if (b.clipped && !clipOpen) {
            batch.PushClipRect(b.clip);
            clipOpen = true;
            openClip = b.clip;
        }
        batch.DrawTriangles(plain ? atlas : b.texture, _vertices.data(), _vertices.size());
    }
    if (clipOpen) batch.PopClipRect();
}

}  // namespace engine
