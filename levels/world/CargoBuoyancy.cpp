/*
 * Floats a body by pushing it up in proportion to its depth. SetUnderwater sets the drag and
 * stores the water state and bowl position, which FixedUpdate then reads at every physics step.
 */
#include "levels/world/CargoBuoyancy.h"

#include "engine/scene/FieldTraits.h"
#include "levels/game/Cargo.h"

void CargoBuoyancy::Describe(engine::TypeInfo<CargoBuoyancy>& t) {
    t.Base<engine::Behaviour>()
        .Requires<Cargo>()
        .Field("underwaterDrag", &CargoBuoyancy::underwaterDrag)
        .Field("underwaterAngularDrag", &CargoBuoyancy::underwaterAngularDrag)
        .Field("airDrag", &CargoBuoyancy::airDrag)
        .Field("airAngularDrag", &CargoBuoyancy::airAngularDrag)
        .Field("floatingPower", &CargoBuoyancy::floatingPower)
        .Field("bowlPosition", &CargoBuoyancy::bowlPosition)
        .Field("isUnderwater", &CargoBuoyancy::isUnderwater)
        .Field("floatDirection", &CargoBuoyancy::floatDirection);
}

void CargoBuoyancy::Awake() { _rigidbody = GetComponent<engine::Rigidbody>(); }

void CargoBuoyancy::SetUnderwater(bool underwater, engine::Vector3 bowl) {
    SwitchState(underwater);
    isUnderwater = underwater;
    bowlPosition = bowl;
}

void CargoBuoyancy::SwitchState(bool underwater) {
    // Without a body the state is still recorded, but no force ever follows.
    if (!_rigidbody) return;
    _rigidbody->SetDrag(underwater ? underwaterDrag : airDrag);
    _rigidbody->SetAngularDrag(underwater ? underwaterAngularDrag : airAngularDrag);
}

void CargoBuoyancy::FixedUpdate() {
    engine::Rigidbody* body = _rigidbody.get();
    if (!isUnderwater || !body || body->isKinematic()) return;
    engine::Vector3 position = transform().position();
    // The bowl position's height doubles as the water level.
    float depth = bowlPosition.y - position.y;
    // Above the surface there is no push, yet the underwater drag stays until
    // SetUnderwater(false).
    if (depth <= 0.0f) return;
    engine::Vector3 d = bowlPosition - position;
    float length = glm::length(d);
    engine::Vector3 n = length > 0.00001f ? d / length : engine::Vector3(0.0f);
    // Up by depth; sideways a constant push towards the middle.
    floatDirection = {n.x * floatingPower / 20.0f, depth * floatingPower, n.z * floatingPower / 20.0f};
    // With floatingPower 1200 and the bowl at offset (3, 4, 0), the direction is (0.6, 0.8, 0), so
    // the force is 36 sideways and 4800 up.
    body->AddForce(floatDirection, engine::ForceMode::Force);
}

ENGINE_COMPONENT(CargoBuoyancy)
