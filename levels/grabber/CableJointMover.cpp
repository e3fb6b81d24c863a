#include "levels/grabber/CableJointMover.h"

#include "engine/core/Time.h"
#include "framework/events/InputEvents.h"

using Brackwell::Events::InputEvents;

namespace Grabber {

void CableJointMover::Describe(engine::TypeInfo<CableJointMover>& t) {
    t.Base<engine::Behaviour>()
        .Field("developerSettings", &CableJointMover::developerSettings)
        .Field("positionLimitX", &CableJointMover::positionLimitX)
        .Field("positionLimitY", &CableJointMover::positionLimitY)
        .Field("colliderSizeOnOpen", &CableJointMover::colliderSizeOnOpen);
}

void CableJointMover::Awake() {
    _springJoint = GetComponent<engine::SpringJoint>();
    _capsuleCollider = GetComponent<engine::CapsuleCollider>();
    if (_capsuleCollider) _colliderSizeOnClose = _capsuleCollider->radius();
}

void CableJointMover::Start() { _grabberSpeed = developerSettings ? developerSettings->grabberSpeed : 0.0f; }

void CableJointMover::OnEnable() {
    InputEvents::OnDrag.Add(this, &CableJointMover::MoveJoint);
    InputEvents::OnButtonPress.Add(this, &CableJointMover::OnButtonPress);
}

void CableJointMover::OnDisable() {
    InputEvents::OnDrag.Remove(this, &CableJointMover::MoveJoint);
    InputEvents::OnButtonPress.Remove(this, &CableJointMover::OnButtonPress);
}

void CableJointMover::MoveJoint(engine::Vector3 amount) {
    _position = transform().position();
    engine::Vector2 a = Stoppers::Unblocked(amount, _stopLeft, _stopRight, _stopBottom);
    float ax = a.x, ay = a.y;
    const float dt = engine::Time::deltaTime();
    float x = engine::Mathf::Clamp(_position.x + dt * _grabberSpeed * ax, positionLimitX.x, positionLimitX.y);
    float y = engine::Mathf::Clamp(_position.y + dt * _grabberSpeed * ay, positionLimitY.x, positionLimitY.y);
    transform().SetPosition({x, y, _position.z});
}

void CableJointMover::OnButtonPress(bool isOpen) {
    if (_capsuleCollider) _capsuleCollider->SetRadius(isOpen ? colliderSizeOnOpen * 0.5f : _colliderSizeOnClose);
}

void CableJointMover::UpdateStoppers(Stopper stopper, int value) {
    Stoppers::Count(stopper, value, _stopLeft, _stopRight, _stopBottom);
    if (!_springJoint) return;
    // A side entry stiffens the swing until the next exit.
    if (value != 1) _springJoint->damper = 25.0f;
    else if (stopper != Stopper::Bottom) _springJoint->damper = 100.0f;
}

}  // namespace Grabber

ENGINE_COMPONENT(Grabber::CableJointMover)
