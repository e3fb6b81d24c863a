#include "engine/ui/UIRenderer.h"

#include "engine/render/Display.h"
#include "engine/render/SpriteBatch.h"

#include <vector>

namespace engine {

void UIRenderer::Draw(const UIDrawList& list) {
    Display* display = Display::Current();
    if (!display || !display->hasGraphics() || list.batches.empty()) return;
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
        if (b.clipped) batch.PushClipRect(Rect2D(b.clip.x, b.clip.y, b.clip.width, b.clip.height));
        batch.DrawTriangles(b.texture, vertices.data(), vertices.size());
        if (b.clipped) batch.PopClipRect();
    }
}

}  // namespace engine
