#pragma once
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectLayout.h"

namespace engine {

// A transform that is a rectangle placed inside its parent's rectangle.
// Adding one to an object replaces its plain transform. The anchored position
// is what the rect keeps: the local position follows from it and from the
// parent's rect, and moves of the local position (a tween, SetPosition) are
// read back into it. When the size of the rect changes, the behaviours on the
// object hear OnRectTransformDimensionsChange and rects below follow.
class RectTransform : public Transform {
public:
    static void Describe(TypeInfo<RectTransform>& t);

    Vector2 anchorMin() const { return _layout.anchorMin; }
    Vector2 anchorMax() const { return _layout.anchorMax; }
    Vector2 anchoredPosition() const { return _layout.anchoredPosition; }
    Vector2 sizeDelta() const { return _layout.sizeDelta; }
    Vector2 pivot() const { return _layout.pivot; }
    Vector2 offsetMin() const { return _layout.offsetMin(); }
    Vector2 offsetMax() const { return _layout.offsetMax(); }
    const RectLayout& layout() const { return _layout; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetPivot(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetLayout(const RectLayout& layout);
    // Fills the parent: anchors at its corners, no offsets.
    void Stretch();
    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect in its own space, relative to the pivot.
    Rect rect() const;
    // The rect of the parent in the parent's space (zero when the parent is
    // not a rect).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Whether a screen point, seen along z, falls inside the rect.
    // A rect scaled to nothing on either axis contains nothing.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // Screen point (pixels, bottom-left origin) to the rect's local plane;
    // false when the rect is degenerate.
    bool ScreenToLocal(Vector2 screenPoint, Vector2& local) const;

    // Where a world-space ray meets the rect's plane, in local coordinates;
    // false when it runs along the plane, points away, or the rect is degenerate.
    bool RayToLocal(const Vector3& origin, const Vector3& direction, Vector2& local) const;

    // Re-applies the layout against the current parent (the canvas calls it
    // when the screen changes; children are updated when the size changes).
    void Refresh();

protected:
    void OnLocalChanged() override;
    void OnTransformParentChanged() override;

private:
    void Apply(bool keepAnchoredPosition);
    void AfterLayoutChange();
    Vector2 AnchorReference(const Rect& parent) const;
    void NotifySizeChange();

    RectLayout _layout;
    Vector2 _lastSize{-1.0f, -1.0f};
    Transform* _layoutParent = nullptr;
    Vector3 _appliedLocal{0.0f};
    bool _applying = false;
};

}  // namespace engine
