#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

// A container of the row: what falls into it travels with it.
class CargoContainer : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<CargoContainer>& t);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

// The loading box of a truck: what falls into it travels with the truck.
class TruckContainer : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<TruckContainer>& t);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
