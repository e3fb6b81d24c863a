#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

// Marks where the level's cargo comes from (a train of cars, a carriage);
// told once per delivered car.
class CargoSource : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<CargoSource>& t);

    virtual void OnGoal() {}
};
