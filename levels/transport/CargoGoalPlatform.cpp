/*
 * Settles each cargo that reaches the platform. A car that will not break drives off, and only
 * then do the passenger queue and the cargo source step on; cargo that is no car, or a car that
 * breaks, returns false before either hears of it.
 */
#include "levels/transport/CargoGoalPlatform.h"

#include "engine/core/Objects.h"
#include "levels/game/Cargo.h"
#include "levels/transport/CargoCar.h"
#include "levels/transport/CargoSource.h"
#include "levels/transport/CharacterPassengerHandler.h"

void CargoGoalPlatform::Describe(engine::TypeInfo<CargoGoalPlatform>& t) { t.Base<CargoGoal>(); }

void CargoGoalPlatform::Start() {
    CargoGoal::Start();
    _passengerHandler = engine::FindObjectOfType<Characters::CharacterPassengerHandler>();
    _cargoSource = engine::FindObjectOfType<CargoSource>();
}

bool CargoGoalPlatform::OnGoal(Cargo& cargo) {
    // Adds to the constraints the body already has, and does so before the car check, so other
    // cargo gets them too.
    if (auto* body = cargo.Rigidbody())
        body->SetConstraints(body->constraints() | engine::kFreezeRotationX | engine::kFreezeRotationY);
    auto* car = cargo.GetComponent<CargoCar>();
    if (!car) return false;
    if (car->WillBreak()) {
        car->Break();
        return false;
    }
    car->Go();
    if (_passengerHandler) _passengerHandler->Move();
    if (_cargoSource) _cargoSource->OnGoal();
    return true;
}

ENGINE_COMPONENT(CargoGoalPlatform)
