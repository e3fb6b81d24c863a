/*
 * Gathers quads and meshes into shared vertex and index arrays, split into batches where the draw
 * state changes. The setters only record state; a batch opens when geometry arrives, so state
 * changes alone leave no empty batches. Each batch is a run of consecutive indices, so geometry is
 * drawn in the order it was added.
 */
#include "engine/ui/UIDrawList.h"

namespace engine {

void UIDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    _state = {};
    _stateDirty = true;
}

// Selecting the state already in force keeps the open batch growing. A change that is undone
// before anything is drawn still starts a new batch.
void UIDrawList::Select(const UIDrawBatch& next) {
    if (next.texture != _state.texture || next.font != _state.font || next.clipped != _state.clipped ||
        !(next.clip == _state.clip) || next.worldSpace != _state.worldSpace) {
        _state = next;
        _stateDirty = true;
    }
}

void UIDrawList::SetContext(const Rect* clip, bool worldSpace) {
    UIDrawBatch next = _state;
    next.clipped = clip != nullptr;
    // Resetting the unused rect keeps two unclipped states equal, so a leftover clip cannot split
    // a batch.
    next.clip = clip ? *clip : Rect();
    next.worldSpace = worldSpace;
    Select(next);
}

void UIDrawList::SetTexture(const Texture* texture, Font* font) {
    UIDrawBatch next = _state;
    next.texture = texture;
    next.font = font;
    Select(next);
}

UIDrawBatch& UIDrawList::Current() {
    if (_stateDirty || batches.empty()) {
        UIDrawBatch b = _state;
        b.firstIndex = static_cast<uint32_t>(indices.size());
        b.indexCount = 0;
        batches.push_back(b);
        _stateDirty = false;
    }
    return batches.back();
}

void UIDrawList::AddQuad(const Vector3 corners[4], const Vector2 uvs[4], const Color& color) {
    const Color colors[4] = {color, color, color, color};
    AddQuad(corners, uvs, colors);
}

void UIDrawList::AddQuad(const Vector3 corners[4], const Vector2 uvs[4], const Color colors[4]) {
    // Must come before the indices are appended, because a new batch takes its firstIndex from
    // their current count.
    UIDrawBatch& b = Current();
    auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], colors[i]});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    b.indexCount += 6;
}

void UIDrawList::AddMesh(const std::vector<UIVertex>& points, const std::vector<uint16_t>& triangles) {
    if (triangles.empty()) return;
    UIDrawBatch& b = Current();
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    // Rebases local indices: with 8 vertices already stored, index 2 becomes 10.
    for (uint16_t t : triangles) indices.push_back(base + t);
    b.indexCount += static_cast<uint32_t>(triangles.size());
}

}  // namespace engine
