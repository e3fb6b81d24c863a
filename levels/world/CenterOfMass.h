#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeRegistry.h"

namespace Utilities {

// Places the centre of mass of the rigid body on this object, or on its
// nearest ancestor, at this marker, so a tall prop can be made to sit low.
class CenterOfMass : public engine::Behaviour {
public:
    engine::Color gizmoColor = engine::Color::White();  // for level-building tools that draw markers

    static void Describe(engine::TypeInfo<CenterOfMass>& t);

    engine::Rigidbody* body() const { return _rb.get(); }

protected:
    void Start() override;

private:
    engine::Ref<engine::Rigidbody> _rb;
};

}  // namespace Utilities
