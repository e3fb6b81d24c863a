#include "engine/ui/UIRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteBatch.h"

#include <vector>

namespace engine {

void UIRenderer::Draw(const UIDrawList& list) {
    Display* display = Display::Find();
    if (!display || !display->hasGraphics() || list.batches.empty()) return;
    // World-space canvases first, seen by the main camera and hidden behind
    // nearer scenery; the overlay canvases over everything.
    bool anyWorld = false;
    for (const UIDrawBatch& b : list.batches) anyWorld |= b.worldSpace;
    if (Camera* camera = anyWorld ? Camera::main() : nullptr) {
        SpriteBatch world;
        world.Begin(camera->projectionMatrix() * FrameRenderer::MirrorZ() * camera->worldToCameraMatrix(), true);
        Draw(list, world, true);
        world.End();
    }
    SpriteBatch batch;
    batch.Begin(display->width(), display->height());
    Draw(list, batch, false);
    batch.End();
}

void UIRenderer::Draw(const UIDrawList& list, SpriteBatch& batch, bool worldSpace) {
    std::vector<SpriteVertex> vertices;
    for (const UIDrawBatch& b : list.batches) {
        if (b.worldSpace != worldSpace || b.indexCount == 0) continue;
        vertices.clear();
        vertices.reserve(b.indexCount);
        for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            const UIVertex& v = list.vertices[list.indices[i]];
            SpriteVertex sv;
            sv.position = v.position;
            sv.uv = v.uv;
            sv.SetColor(v.color);
            vertices.push_back(sv);
        }
        if (b.clipped) batch.PushClipRect(b.clip);
        batch.DrawTriangles(b.texture, vertices.data(), vertices.size());
        if (b.clipped) batch.PopClipRect();
    }
}

}  // namespace engine
