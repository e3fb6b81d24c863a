/*
 * Resolves anchors, pivot, offset and size delta into a rectangle, and adjusts those values when
 * an edge, the pivot or the size is set. It is plain arithmetic on the struct and notifies nobody.
 */
#include "engine/ui/RectLayout.h"

namespace engine {

// Anchors 0 and 1 under a 400 wide parent with a sizeDelta of -20 give 380.
Vector2 RectLayout::Size(Vector2 parentSize) const { return (anchorMax - anchorMin) * parentSize + sizeDelta; }

Rect RectLayout::LocalRect(Vector2 parentSize) const {
    Vector2 size = Size(parentSize);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectLayout::PivotPosition(const Rect& parentRect) const {
    Vector2 anchorLow = RectPointAt(parentRect, anchorMin);
    Vector2 anchorHigh = RectPointAt(parentRect, anchorMax);
    return anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
}

Rect RectLayout::RectInParent(const Rect& parentRect) const {
    Rect local = LocalRect(parentRect.size());
    Vector2 p = PivotPosition(parentRect);
    return {p.x + local.x, p.y + local.y, local.width, local.height};
}

void RectLayout::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    // The opposite edge stays put: with pivot 0.5, moving the minimum by 10 shrinks the size by 10
    // and shifts the position by 5.
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1.0f) - pivot);
}

void RectLayout::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectLayout::SetPivotKeepingRect(Vector2 value) {
    // The rect's corner sits at anchor + anchoredPosition - pivot * sizeDelta.
    anchoredPosition += (value - pivot) * sizeDelta;
    // Assigned last because the shift above needs the old pivot.
    pivot = value;
}

void RectLayout::SetSizeWithCurrentAnchors(Vector2 size, Vector2 parentSize) {
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

void RectLayout::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

}  // namespace engine
