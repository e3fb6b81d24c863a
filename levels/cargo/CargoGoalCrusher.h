#pragma once
#include "engine/scene/TypeRegistry.h"
#include "levels/cargo/CargoGoal.h"

#include <vector>

// One turning blade of a crusher.
struct CargoGoalObjectCrusherBlade {
    engine::Ref<engine::Transform> blade;
    engine::Vector3 targetRotation{0.0f};  // local Euler degrees of one turn step

    static void Describe(engine::TypeInfo<CargoGoalObjectCrusherBlade>& t);
    // Turns the blade to its target and on, one step per `duration` seconds.
    void StartRotation(float duration);
    void StopRotation();
};

// A goal whose blades keep turning while it is enabled.
class CargoGoalCrusher : public CargoGoal {
public:
    float spinDuration = 3.0f;
    std::vector<CargoGoalObjectCrusherBlade> blades;

    static void Describe(engine::TypeInfo<CargoGoalCrusher>& t);

protected:
    void Start() override;
    void OnDisable() override;
};
