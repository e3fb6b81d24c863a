#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What a control hears of the pointer. Positions are screen pixels, origin
// bottom-left.
struct PointerEventData {
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 delta{0.0f};           // since the last frame
    GameObject* hit = nullptr;     // the element under the pointer now (may be null)
    bool cancelled = false;        // a press taken over by a drag: no click follows
};

// Mixed into the components that take the pointer. The canvas system sends
// a press to the first component up the hierarchy from the element hit that
// takes presses, and a drag to the first that takes drags; when those differ
// and the pointer moves far enough, the drag wins and the press is cancelled.
// A receiver that is switched off or deactivated during a press hears nothing
// more of it (no held, drag, up or click), even if it comes back before the
// release; it ends what it was doing in its own disable step.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool takesPress() const { return false; }
    virtual bool takesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    // Every frame after the press while the pointer stays down (not cancelled).
    virtual void OnPointerHeld(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Released over the pressed control.
    virtual void OnPointerClick(const PointerEventData&) {}

    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
