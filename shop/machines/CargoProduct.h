#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeRegistry.h"

// A product that a shop machine makes: kinematic while the belt and the
// machine move it by tweens, free to fall once it is pushed out.
class CargoProduct : public engine::Behaviour {
public:
    // Kinematic without gravity, or dynamic with it.
    void SetToKinematic(bool isKinematic);
    // Turns the product loose: an impulse along world x and a random spin.
    void ApplyForce(float force);

    engine::Rigidbody* Body() const { return _rb.get(); }

    static void Describe(engine::TypeInfo<CargoProduct>& type);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Rigidbody> _rb;
};
