#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/core/Routine.h"

#include <vector>

class CargoEdible;

namespace Animals {

class AnimalAnimationHandler;

// An animal that gathers the edible cargo landing in its reach and eats the
// nearest, one after another, always leaving the last one.
class AnimalEat : public engine::Behaviour {
public:
    float eatDelay = 0.0f;     // "Amount of time before the Cargo Eating starts"
    float eatDuration = 0.0f;  // "Amount of time for Eating animation"
    bool repositionToMouth = false;  // "Toggle to move the food to mouth or stay in feeder"
    engine::Ref<engine::Transform> mouth;  // "Position of mouth or jaw bone"
    bool resetRotation = false;  // "Set the cargo rotation to (0, 0, 0) upon eating"
    std::vector<engine::Ref<CargoEdible>> cargoEdibles;  // "List of cargos inside the trigger"

    static void Describe(engine::TypeInfo<AnimalEat>& t);

    bool isEating() const { return _isEating; }
    CargoEdible* GetNearestCargo() const;
    void CleanUpCargoList();

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine StartEating();
    bool Lists(const CargoEdible& edible) const;

    engine::Ref<AnimalAnimationHandler> _animController;
    bool _isEating = false;
};

}  // namespace Animals
