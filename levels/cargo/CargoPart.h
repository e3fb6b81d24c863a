#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

// A debris part thrown by an emitter, or a piece of a breakable cargo; it
// goes away (back to its pool) a while after it was thrown.
class CargoPart : public engine::Behaviour {
public:
    bool delayedDisable = true;
    float delay = 2.0f;

    static void Describe(engine::TypeInfo<CargoPart>& t);

    engine::Rigidbody* Rigidbody() const { return _rigidbody.get(); }

    void Activate(engine::Transform* parent, engine::Vector3 localPosition, engine::Vector3 localRotation,
                  engine::Vector3 localScale, engine::Vector3 force, engine::ForceMode forceMode);
    void SetLocalTransform(engine::Transform* parent, engine::Vector3 localPosition, engine::Vector3 localRotation,
                           engine::Vector3 localScale);
    void AddForce(engine::Vector3 force, engine::ForceMode forceMode);
    void DelayedDisable();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
};
