/*
 * Turns blades on top of the ordinary goal behaviour. Start launches an endless tween per blade,
 * and OnDisable kills it. Tweens are looked up by the blade's transform, so no handle is stored.
 */
#include "levels/cargo/CargoGoalCrusher.h"

#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void CargoGoalObjectCrusherBlade::Describe(engine::TypeInfo<CargoGoalObjectCrusherBlade>& t) {
    t.Field("blade", &CargoGoalObjectCrusherBlade::blade)
        .Field("targetRotation", &CargoGoalObjectCrusherBlade::targetRotation);
}

void CargoGoalObjectCrusherBlade::StartRotation(float duration) {
    if (!blade) return;
    // Clears a running spin first, so repeated starts do not stack.
    StopRotation();
    // Each loop continues from the last end: a target of 90 degrees in 3 seconds makes a full turn
    // in 12.
    engine::TransformTweens::LocalRotate(*blade, targetRotation, duration, engine::RotateMode::Shortest)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void CargoGoalObjectCrusherBlade::StopRotation() {
    if (blade && engine::Tweens::IsTweening(*blade)) engine::Tweens::Kill(*blade);
}

void CargoGoalCrusher::Describe(engine::TypeInfo<CargoGoalCrusher>& t) {
    t.Base<CargoGoal>()
        .Field("spinDuration", &CargoGoalCrusher::spinDuration)
        .Field("blades", &CargoGoalCrusher::blades);
}

void CargoGoalCrusher::Start() {
    // Caches the price; without it deliveries would pay 0.
    CargoGoal::Start();
    for (auto& b : blades) b.StartRotation(spinDuration);
}

void CargoGoalCrusher::OnDisable() {
    for (auto& b : blades) b.StopRotation();
}

ENGINE_STRUCT(CargoGoalObjectCrusherBlade)
ENGINE_COMPONENT(CargoGoalCrusher)
