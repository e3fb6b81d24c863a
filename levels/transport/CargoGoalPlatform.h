#pragma once
#include "levels/cargo/CargoGoal.h"

class CargoSource;
namespace Characters {
class CharacterPassengerHandler;
}

// The platform where cars are set down: a safe car is counted and driven
// off by its passenger; one released over a gap breaks here.
class CargoGoalPlatform : public CargoGoal {
public:
    static void Describe(engine::TypeInfo<CargoGoalPlatform>& t);

protected:
    void Start() override;
    bool OnGoal(Cargo& cargo) override;

private:
    engine::Ref<Characters::CharacterPassengerHandler> _passengerHandler;
    engine::Ref<CargoSource> _cargoSource;
};
