#include "levels/world/CenterOfMass.h"

#include "framework/core/CustomLogger.h"

namespace Utilities {

void CenterOfMass::Describe(engine::TypeInfo<CenterOfMass>& t) {
    t.Base<engine::Behaviour>().Field("gizmoColor", &CenterOfMass::gizmoColor);
}

void CenterOfMass::Start() {
    _rb = GetComponentInParent<engine::Rigidbody>(true);
    if (!_rb) {
        Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(this, "No rigid body here or above: nothing to balance");
        return;
    }
    // The body takes its centre in its own frame: position and rotation,
    // without scale. Handing it the marker's world position as it is would
    // put the centre somewhere else as soon as the body stands anywhere but
    // at the origin.
    const engine::Transform& frame = _rb->transform();
    const engine::Vector3 local = glm::inverse(frame.rotation()) * (transform().position() - frame.position());
    _rb->SetCenterOfMass(local);
}

}  // namespace Utilities

ENGINE_COMPONENT(Utilities::CenterOfMass)
