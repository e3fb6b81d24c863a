#pragma once
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Ease.h"
#include "levels/transport/CargoSource.h"

// A train of cars that moves one car's length on for each delivered car.
class CargoSourceTrainCarriage : public CargoSource {
public:
    float moveDuration = 1.0f;
    engine::Ease moveEase = engine::Ease::OutBack;
    engine::Vector3 moveDirection{0.0f};

    static void Describe(engine::TypeInfo<CargoSourceTrainCarriage>& t);

    int moveLimit() const { return _moveLimit; }
    void OnGoal() override;

protected:
    void Start() override;

private:
    int _moveLimit = 0;
};
