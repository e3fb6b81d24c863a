#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"
#include "engine/core/Rect.h"

#include <array>

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Clamped };

// Names of the members in designer data and log lines.
template <class E>
struct EnumNames;
template <>
struct EnumNames<ScrollMovement> {
    static constexpr std::array<const char*, 2> names{"Unrestricted", "Clamped"};
};

// A scroll view: dragging moves `content` inside `viewport` (vertically by
// default), kept from leaving it when clamped, with a gliding stop after the
// drag when inertia is on. Put a RectMask2D on the viewport to clip it.
class ScrollRect : public Behaviour, public PointerHandler {
public:
    static void Describe(TypeInfo<ScrollRect>& t);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rect when not set
    bool vertical = true;
    bool horizontal = false;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after a second

    // The content's place: 0 shows its bottom, 1 its top (1 when it fits).
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    Vector2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {0.0f, 0.0f}; }

    Event<Vector2> onValueChanged;  // the normalised position after each move

    bool takesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* view() const;
    // The content's and the viewport's rects in the viewport's space.
    bool Bounds(Rect& contentRect, Rect& viewRect) const;
    // How far the content must move to sit inside the viewport.
    Vector2 Overshoot() const;
    void MoveContent(Vector2 delta);
    void Clamp();
    float PixelsPerUnit() const;
    // Where a screen point meets the viewport's plane, in its units (through
    // the main camera on a world-space canvas).
    bool PointerOnView(Vector2 screenPoint, Vector2& local) const;

    bool _dragging = false;
    Vector2 _velocity{0.0f};
    Vector2 _lastPointer{0.0f};  // on the viewport's plane
};

}  // namespace engine
