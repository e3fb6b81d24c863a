/*
 * Scrolls a content rect inside a viewport by drag, by glide after a drag, or by setting a
 * normalised position. These all go through MoveContent, which drops locked axes, converts units,
 * clamps and then raises the event. Distances are measured in the viewport's space, so the two
 * rects may differ in scale. The drag handlers leave a velocity behind, which LateUpdate spends
 * once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Callbacks.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The required RectTransform is what view() falls back on when no viewport is set.
void ScrollRect::Describe(TypeInfo<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("vertical", &ScrollRect::vertical)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("movementType", &ScrollRect::movementType)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Requires<RectTransform>();
}

RectTransform* ScrollRect::view() const {
    return viewport ? viewport.get() : dynamic_cast<RectTransform*>(&transform());
}

bool ScrollRect::Bounds(Rect& contentRect, Rect& viewRect) const {
    RectTransform* v = view();
    if (!content || !v) return false;
    viewRect = v->rect();
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, and min and max below put them in order should a mirrored
    // scale swap them.
    Vector3 a = v->InverseTransformPoint(corners[0]);
    Vector3 b = v->InverseTransformPoint(corners[2]);
    if (!std::isfinite(a.x) || !std::isfinite(b.x)) return false;
    contentRect = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    return true;
}

Vector2 ScrollRect::Overshoot() const {
    Rect c, v;
    if (!Bounds(c, v)) return {0.0f, 0.0f};
    auto axis = [](float cMin, float cMax, float vMin, float vMax, bool topFirst) {
        // Vertically the start is the top edge, horizontally the left one.
        if (cMax - cMin <= vMax - vMin) return topFirst ? vMax - cMax : vMin - cMin;  // fits: pin to the start
        // Larger content can leave a gap on one side only. With the view at -100..100 and content
        // at -250..50, the result is 50, which brings the tops together.
        if (cMax < vMax) return vMax - cMax;
        if (cMin > vMin) return vMin - cMin;
        return 0.0f;
    };
    return {horizontal ? axis(c.xMin(), c.xMax(), v.xMin(), v.xMax(), false) : 0.0f,
            vertical ? axis(c.yMin(), c.yMax(), v.yMin(), v.yMax(), true) : 0.0f};
}

// Viewport units to the content's anchored units (usually 1).
float ScrollRect::PixelsPerUnit() const {
    RectTransform* v = view();
    if (!content || !v) return 1.0f;
    Transform* p = content->parent();
    if (!p) return 1.0f;
    // Measures one unit of the content's parent in viewport units. At a ratio of 2, a drag of 10
    // becomes 5 anchored units. MoveContent and Clamp divide by it, so it must never be 0.
    float ratio = glm::length(v->InverseTransformVector(p->TransformVector({1.0f, 0.0f, 0.0f})));
    return ratio > 0.0f && std::isfinite(ratio) ? ratio : 1.0f;
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (!content) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    if (delta == Vector2(0.0f)) return;
    content->SetAnchoredPosition(content->anchoredPosition() + delta / PixelsPerUnit());
    if (movementType == ScrollMovement::Clamped) Clamp();
    // Read after clamping, so listeners get the place where the content settled.
    Vector2 value{0.0f, verticalNormalizedPosition()};
    Callbacks::Run(this, [&] { onValueChanged.Raise(value); });
}

void ScrollRect::Clamp() {
    Vector2 o = Overshoot();
    if (o == Vector2(0.0f)) return;
    content->SetAnchoredPosition(content->anchoredPosition() + o / PixelsPerUnit());
    // Stops the glide on the axis that hit an edge; otherwise LateUpdate would keep pushing
    // against it.
    if (o.x != 0.0f) _velocity.x = 0.0f;
    if (o.y != 0.0f) _velocity.y = 0.0f;
}

float ScrollRect::verticalNormalizedPosition() {
    Rect c, v;
    if (!Bounds(c, v)) return 0.0f;
    float range = c.height - v.height;
    if (range <= 0.0f) return 1.0f;
    // With the view at -100..100 and content at -150..150 the range is 100, giving (-100 + 150) /
    // 100 = 0.5.
    return Mathf::Clamp01((v.yMin() - c.yMin()) / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Rect c, v;
    if (!Bounds(c, v) || std::isnan(value)) return;
    float range = c.height - v.height;
    if (range <= 0.0f) return;
    // The inverse of verticalNormalizedPosition: in that example 1 gives a target of -200, a move
    // of -50 that lines up the tops.
    float targetMin = v.yMin() - Mathf::Clamp01(value) * range;
    MoveContent({0.0f, targetMin - c.yMin()});
}

// Pointer positions arrive in screen pixels; the viewport may be scaled, or
// lie in the world under a camera.
bool ScrollRect::PointerOnView(Vector2 screenPoint, Vector2& local) const {
    RectTransform* v = view();
    if (!v) return false;
    bool ok = false;
    if (Canvas::KindOf(gameObject()) == RenderMode::WorldSpace) {
        Camera* camera = Camera::main();
        if (!camera) return false;
        Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
        ok = v->RayToLocal(ray.origin, ray.direction, local);
    } else {
        ok = v->ScreenToLocal(screenPoint, local);
    }
    // Non-finite points are refused so they cannot reach _lastPointer or the velocity.
    return ok && std::isfinite(local.x) && std::isfinite(local.y);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    _dragging = true;
    _velocity = {0.0f, 0.0f};
    // The drag threshold was crossed already: the content follows from the
    // press point so it does not jump.
    Vector2 from, to;
    if (!PointerOnView(e.pressPosition, from) || !PointerOnView(e.position, to)) {
        // OnDrag then ignores the rest of this gesture, as _lastPointer holds no start point for
        // it.
        _dragging = false;
        return;
    }
    MoveContent(to - from);
    _lastPointer = to;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    Vector2 now;
    if (!_dragging || !PointerOnView(e.position, now)) return;
    Vector2 d = now - _lastPointer;
    _lastPointer = now;
    MoveContent(d);
    float dt = Time::unscaledDeltaTime();
    // Averages with the previous velocity to smooth uneven frames: a steady 500 units per second
    // reads as 250, then 375. The time check avoids dividing by zero.
    if (dt > 0.0f) _velocity = glm::mix(_velocity, d / dt, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    _dragging = false;
    if (!inertia) _velocity = {0.0f, 0.0f};
}

// A list hidden mid-drag lets go of the finger and stops gliding: it neither
// follows the pointer nor moves its content while hidden.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {0.0f, 0.0f};
}

void ScrollRect::LateUpdate() {
    if (_dragging || _velocity == Vector2(0.0f)) return;
    float dt = Time::unscaledDeltaTime();
    MoveContent(_velocity * dt);
    // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of 100 is 13.5
    // after one second, however many frames that took.
    _velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // The decay alone only approaches zero, so slow glides are cut off here and the move events
    // end.
    if (glm::length(_velocity) < 1.0f) _velocity = {0.0f, 0.0f};
}

}  // namespace engine

ENGINE_COMPONENT(engine::ScrollRect)
