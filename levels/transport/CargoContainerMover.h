#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Ease.h"

// A row of containers: each time the one under the mouth is full the row
// slides on, and the next empty one is ready.
class CargoContainerMover : public engine::Behaviour {
public:
    engine::Vector3 target{-22.0f, 0.0f, 0.0f};
    bool isRelative = true;
    float duration = 1.0f;
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::OutBack;

    static void Describe(engine::TypeInfo<CargoContainerMover>& t);

    void Move();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
