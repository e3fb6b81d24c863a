#pragma once
#include "engine/core/Rect.h"

namespace engine {

// The point of `rect` at normalised coordinates (0,0 bottom-left, 1,1 top-right).
inline Vector2 RectPointAt(const Rect& rect, Vector2 normalized) {
    return {rect.x + rect.width * normalized.x, rect.y + rect.height * normalized.y};
}

// The placement of a rectangle inside its parent's: the anchors are fractions
// of the parent rect, the pivot a fraction of the own rect; anchoredPosition is
// the pivot's offset from the anchor reference point and sizeDelta what the
// rect adds to the distance between its anchors.
struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // Size of the own rect under a parent of the given size.
    Vector2 Size(Vector2 parentSize) const;
    // The own rect in its own space, relative to the pivot.
    Rect LocalRect(Vector2 parentSize) const;
    // Where the pivot sits in the parent's space, given the parent's own rect.
    Vector2 PivotPosition(const Rect& parentRect) const;
    // The own rect in the parent's space.
    Rect RectInParent(const Rect& parentRect) const;

    // Offsets of the rect's corners from their anchors.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Keeps the rect where it is while the pivot moves (what the editor does).
    void SetPivotKeepingRect(Vector2 value);
    // Makes the rect exactly `size` under `parentSize` with the anchors it has.
    void SetSizeWithCurrentAnchors(Vector2 size, Vector2 parentSize);
    // Anchors stretched over the parent with zero offsets: fills the parent.
    void Stretch();
};

}  // namespace engine
