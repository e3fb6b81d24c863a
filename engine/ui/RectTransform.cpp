/*
 * Keeps a transform's local position and its anchored layout in step, in both directions. Layout
 * setters change _layout and run Apply, which writes the local position; a local position changed
 * from elsewhere comes in through OnLocalChanged and is turned back into an anchored position.
 * Apply also passes size changes down to child rects and then to the behaviours on this object.
 * The last applied position, parent and size are stored so that each path can tell a real change
 * from its own writes.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"

#include <cmath>

namespace engine {

void RectTransform::Describe(TypeInfo<RectTransform>& t) {
    t.Base<Transform>()
        .Property<Vector2>("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property<Vector2>("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property<Vector2>("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property<Vector2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property<Vector2>("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
}

RectTransform* RectTransform::parentRectTransform() const { return dynamic_cast<RectTransform*>(parent()); }

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect();
}

// The size is worked out on each call by walking up the parent rects; a parent that is no
// RectTransform counts as an empty rect.
Rect RectTransform::rect() const { return _layout.LocalRect(parentRect().size()); }

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    RectLayout l = _layout;
    l.anchoredPosition = {0.0f, 0.0f};
    return l.PivotPosition(parent);
}

void RectTransform::Apply(bool keepAnchoredPosition) {
    Rect parent = parentRect();
    Vector3 local = localPosition();
    // The local position wins here. With both anchors at the lower left of a parent rect starting
    // at (-100, -50), a local position of (30, 10) becomes an anchored position of (130, 60).
    if (!keepAnchoredPosition) _layout.anchoredPosition = Vector2(local) - AnchorReference(parent);
    Vector2 p = _layout.PivotPosition(parent);
    _layoutParent = this->parent();
    if (p.x != local.x || p.y != local.y) {
        // Marks the write as the layout's own, so OnLocalChanged does not derive the anchored
        // position from it again.
        _applying = true;
        SetLocalPosition({p.x, p.y, local.z});
        _applying = false;
    }
    _appliedLocal = localPosition();
    NotifySizeChange();
}

void RectTransform::NotifySizeChange() {
    Vector2 size = rect().size();
    if (size == _lastSize) return;
    bool first = _lastSize.x < 0.0f;
    // Stored before children and listeners run, so a handler that lays this rect out again at the
    // same size stops at the test above.
    _lastSize = size;
    for (Transform* child : children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) r->Apply(true);
    // A negative stored width marks the first measurement: children are placed, but no listener is
    // told.
    if (first) return;
    // Copy first: a handler may add or remove components.
    std::vector<Ref<Behaviour>> listeners;
    for (auto& c : gameObject().components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) listeners.emplace_back(b);
    for (auto& b : listeners)
        if (b) Callbacks::RectTransformDimensionsChange(*b);
}

void RectTransform::OnLocalChanged() {
    if (_applying) return;
    if (parent() != _layoutParent) {
        // Reparented. A parent change that kept the local position keeps the
        // anchored one (the rect takes its place in the new parent, as an
        // instantiated template should); one that kept the world pose moved
        // the local position, and the rect stays where it is on screen.
        Apply(localPosition() == _appliedLocal);
        return;
    }
    // A change of depth alone leaves the anchored position untouched.
    Vector3 local = localPosition();
    if (local.x != _appliedLocal.x || local.y != _appliedLocal.y) Apply(false);
    else _appliedLocal = local;
}

void RectTransform::OnTransformParentChanged() {
    // This may run before or after OnLocalChanged for the same move. Apply records the new parent,
    // so the second of them finds nothing to do.
    if (parent() != _layoutParent) Apply(localPosition() == _appliedLocal);
}

void RectTransform::Refresh() { Apply(true); }

void RectTransform::AfterLayoutChange() { Apply(true); }

void RectTransform::SetAnchorMin(Vector2 v) {
    _layout.anchorMin = v;
    AfterLayoutChange();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    _layout.anchorMax = v;
    AfterLayoutChange();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    _layout.anchoredPosition = v;
    AfterLayoutChange();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    _layout.sizeDelta = v;
    AfterLayoutChange();
}
void RectTransform::SetPivot(Vector2 v) {
    _layout.pivot = v;
    AfterLayoutChange();
}
void RectTransform::SetOffsetMin(Vector2 v) {
    _layout.SetOffsetMin(v);
    AfterLayoutChange();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    _layout.SetOffsetMax(v);
    AfterLayoutChange();
}
void RectTransform::SetLayout(const RectLayout& layout) {
    _layout = layout;
    AfterLayoutChange();
}
void RectTransform::Stretch() {
    _layout.Stretch();
    AfterLayoutChange();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = parentRect().size();
    // The current size supplies the other axis, which therefore keeps its size when both are
    // written back.
    Vector2 current = _layout.Size(parentSize);
    if (axis == Axis::Horizontal) current.x = size;
    else current.y = size;
    _layout.SetSizeWithCurrentAnchors(current, parentSize);
    AfterLayoutChange();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    // The order is lower left, upper left, upper right, lower right, in the rect's own space.
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint({local[i].x, local[i].y, 0.0f});
}

bool RectTransform::ScreenToLocal(Vector2 screenPoint, Vector2& local) const {
    Vector3 s = lossyScale();
    if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f) return false;
    // Screen-space canvases lie in the plane z = their depth, facing the viewer:
    // find where the line through the pixel along z meets the rect's plane.
    const Matrix4x4& m = localToWorldMatrix();
    Vector3 origin = Vector3(m[3]);
    Vector3 ax = Vector3(m[0]), ay = Vector3(m[1]);
    // Solve origin + u*ax + v*ay = (px, py, z) for u, v in the xy plane.
    float det = ax.x * ay.y - ax.y * ay.x;
    // A rect seen edge-on projects to a line, so no single local point matches the pixel.
    if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return false;
    float dx = screenPoint.x - origin.x, dy = screenPoint.y - origin.y;
    // Cramer's rule: with axes (2, 0) and (0, 2), det is 4, and a pixel 10 right and 6 up from the
    // origin gives local (5, 3).
    local = {(dx * ay.y - dy * ay.x) / det, (ax.x * dy - ax.y * dx) / det};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::RayToLocal(const Vector3& origin, const Vector3& direction, Vector2& local) const {
    Vector3 s = lossyScale();
    if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f) return false;
    Vector3 p0 = position();
    Vector3 normal = TransformDirection(kForward);
    float denom = glm::dot(normal, direction);
    // The ray runs almost parallel to the rect's plane, and dividing by denom would blow up.
    if (std::fabs(denom) < 1e-8f) return false;
    float t = glm::dot(p0 - origin, normal) / denom;
    // Rejects planes behind the ray's start; written as a negation so that NaN fails too.
    if (!(t >= 0.0f) || !std::isfinite(t)) return false;
    Vector3 l = InverseTransformPoint(origin + direction * t);
    local = {l.x, l.y};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    // The order matters: local is set only when the conversion succeeds.
    return ScreenToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace engine

ENGINE_COMPONENT(engine::RectTransform)
