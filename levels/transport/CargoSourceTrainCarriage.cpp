/*
 * Shifts the whole train by moveDirection, relative to where it stands, until the last car has
 * been brought up.
 */
#include "levels/transport/CargoSourceTrainCarriage.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "levels/transport/CargoCar.h"

void CargoSourceTrainCarriage::Describe(engine::TypeInfo<CargoSourceTrainCarriage>& t) {
    t.Base<CargoSource>()
        .Field("moveDuration", &CargoSourceTrainCarriage::moveDuration)
        .Field("moveEase", &CargoSourceTrainCarriage::moveEase)
        .Field("moveDirection", &CargoSourceTrainCarriage::moveDirection);
}

void CargoSourceTrainCarriage::Start() {
    // The cast comes before the subtraction, so no cars gives -1 rather than a wrapped size. Four
    // cars give 3 moves, as the last needs none after it.
    _moveLimit = static_cast<int>(GetComponentsInChildren<CargoCar>(true).size()) - 1;
}

void CargoSourceTrainCarriage::OnGoal() {
    if (_moveLimit <= 0) return;
    --_moveLimit;
    engine::TransformTweens::Move(transform(), moveDirection, moveDuration).SetRelative(true).SetEase(moveEase);
}

ENGINE_COMPONENT(CargoSourceTrainCarriage)
