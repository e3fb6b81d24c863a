#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeRegistry.h"

class Cargo;

// Base of the goal triggers: asks entering cargo to mark itself delivered
// when the goal's kind accepts it.
class CargoGoal : public engine::Behaviour {
public:
    bool setAsCargoParent = true;
    engine::PersistentEvent onTriggerEnter;
    engine::PersistentEvent onTriggerExit;

    static void Describe(engine::TypeInfo<CargoGoal>& t);

    int pricePerCargo() const { return _pricePerCargo; }

protected:
    CargoGoal() = default;
    void Awake() override;
    void Start() override;
    // Whether the goal takes this cargo; every cargo by default.
    virtual bool OnGoal(Cargo& cargo);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    int _pricePerCargo = 0;
    engine::Ref<engine::Rigidbody> _rigidbody;
};
