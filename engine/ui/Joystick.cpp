/*
 * Turns a held pointer into a direction and raises it through onExecute. A press prepares the
 * joystick, moves a floating base under the pointer, then tracks and reports; each held event
 * tracks and reports again. Pointer-up and disabling share one release path, which resets the
 * direction and handle and reports zero once. The _held flag ties these together and makes stray
 * held or release calls do nothing.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Callbacks.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

void Joystick::Describe(TypeInfo<Joystick>& t) {
    t.Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle)
        .Field("mode", &Joystick::mode)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Requires<RectTransform>();
}

// At the first frame rather than at wake-up, so that fields set right after
// AddComponent count too.
void Joystick::Start() { Prepare(); }

void Joystick::Prepare() {
    if (_prepared) return;
    // The rest position may be read only once, before a press moves a floating base; a later read
    // would store the press point. Whichever of Start and the first press comes earlier does it.
    _prepared = true;
    if (background) _restPosition = background->anchoredPosition();
    if (mode == JoystickMode::Floating && background) background->gameObject().SetActive(false);
}

void Joystick::Track(Vector2 screenPoint) {
    RectTransform* base = background ? background.get() : dynamic_cast<RectTransform*>(&transform());
    if (!base) return;
    Rect r = base->rect();
    Vector3 centre = base->TransformPoint({r.center().x, r.center().y, 0.0f});
    Vector3 edge = base->TransformVector({r.width * 0.5f, r.height * 0.5f, 0.0f});
    Vector2 radius{std::fabs(edge.x), std::fabs(edge.y)};
    Vector2 input{0.0f};
    // The offset from the centre is measured in base radii: 50 pixels right of centre on a base
    // 200 pixels wide gives 0.5. A base with no extent keeps the input at zero.
    if (radius.x > 0.0f && radius.y > 0.0f) input = (screenPoint - Vector2(centre)) / radius;
    if (axisOptions == JoystickAxis::Horizontal) input.y = 0.0f;
    if (axisOptions == JoystickAxis::Vertical) input.x = 0.0f;
    float length = glm::length(input);
    // The length is taken after the unused axis is dropped. Short input becomes zero without
    // rescaling the rest, and long input is cut to the unit circle: (1, 1) becomes about (0.71,
    // 0.71).
    if (!std::isfinite(length) || length < deadZone) input = {0.0f, 0.0f};
    else if (length > 1.0f) input /= length;
    _direction = input;
    if (handle) handle->SetAnchoredPosition(input * r.size() * 0.5f * handleRange);
}

void Joystick::Report() {
    Vector2 d = _direction;
    Callbacks::Run(this, [&] { onExecute.Raise(*this, d); });
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    Prepare();
    _held = true;
    if (mode == JoystickMode::Floating && background) {
        background->gameObject().SetActive(true);
        Vector3 p = background->position();
        // The base must move before Track runs, since Track measures from the base's centre. Its
        // depth is kept.
        background->SetPosition({e.position.x, e.position.y, p.z});
    }
    Track(e.position);
    Report();
}

void Joystick::OnPointerHeld(const PointerEventData& e) {
    if (!_held) return;
    Track(e.position);
    Report();
}

void Joystick::OnPointerUp(const PointerEventData&) { Release(true); }

void Joystick::Release(bool report) {
    if (!_held) return;
    // Cleared before anything else, so a disable set off by hiding the base or by a report handler
    // finds nothing held and does not report twice.
    _held = false;
    _direction = {0.0f, 0.0f};
    if (handle) handle->SetAnchoredPosition({0.0f, 0.0f});
    if (mode == JoystickMode::Floating && background) {
        background->SetAnchoredPosition(_restPosition);
        background->gameObject().SetActive(false);
    }
    if (report) Report();
}

// A joystick switched off while held still lets go, so the machine it steers
// stops instead of drifting on the last direction.
void Joystick::OnDisable() { Release(true); }

}  // namespace engine

ENGINE_COMPONENT(engine::Joystick)
