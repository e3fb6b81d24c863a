#include "framework/controllers/DragAimController.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace Brackwell::Controllers {

void DragAimController::Describe(engine::TypeInfo<DragAimController>& type) {
    type.Base<engine::Behaviour>()
        .Field("aimType", &DragAimController::aimType)
        .Field("size", &DragAimController::size, {kMinSize, kMaxSize})
        .Operation("EnableControls", &DragAimController::EnableControls);
}

// A size set from code is held to the same range as a loaded one: at 0 the
// strength would be 0 / 0.
void DragAimController::Awake() { size = std::clamp(size, kMinSize, kMaxSize); }

void DragAimController::Update() {
    if (!_enableControl) return;
    // The engine carries a release made in the frame of its press to the
    // next frame, so a quick tap is still heard going up.
    if (engine::Input::GetMouseButtonDown(0)) {
        _tapPosition = engine::Input::mousePosition();
        OnTap(_tapPosition);
    } else if (engine::Input::GetMouseButton(0)) {
        Drag();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        OnRelease();
    }
}

void DragAimController::Drag() {
    _dragPosition = engine::Input::mousePosition();
    engine::Vector3 offset = _dragPosition - _tapPosition;
    float d = glm::length(offset);
    _distance = d;
    float r = std::clamp(size, kMinSize, kMaxSize) * 100.0f * 0.5f;
    _radius = r;
    if (d > r) {
        _clampedPosition = offset * (r / d);
        _dragPosition = _tapPosition + _clampedPosition;
    }
    _forceMultiplier = std::clamp(d / r, 0.0f, 1.0f);
    if (_forceMultiplier > kAimThreshold) _direction = (_dragPosition - _tapPosition) * _forceMultiplier;

    engine::Vector3 aim = aimType == AimType::Backward ? -_direction : _direction;
    engine::Vector3 up = transform().up();
    float lengths = glm::length(aim) * glm::length(up);
    float theta = 0.0f;
    if (lengths >= 1e-15f) theta = glm::degrees(std::acos(std::clamp(glm::dot(aim, up) / lengths, -1.0f, 1.0f)));
    float sign = glm::cross(aim, up).z >= 0.0f ? 1.0f : -1.0f;
    _angle = -(sign * theta);
    _targetRotation = engine::AngleAxis(_angle, engine::Vector3(0.0f, 0.0f, 1.0f));
    OnDrag(_dragPosition, _targetRotation, _forceMultiplier);
}

}  // namespace Brackwell::Controllers

ENGINE_COMPONENT(Brackwell::Controllers::DragAimController)
