#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Ease.h"

#include <vector>

// A queue of trucks along z: the front one is filled; when it is full the
// queue moves up, the full truck drives off and a new one joins at the back.
class TruckController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> truckPrefab;
    float targetZPosition = 23.0f;
    float moveDuration = 1.0f;
    engine::Ease easeType = engine::Ease::Linear;
    int maxTrucks = 5;
    float distanceBetweenTrucks = 5.0f;
    std::vector<engine::Ref<engine::GameObject>> trucks;
    int trucksMoved = 0;

    static void Describe(engine::TypeInfo<TruckController>& t);

    const std::vector<engine::Ref<engine::GameObject>>& Trucks() const { return trucks; }
    void TruckIsFull();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void SpawnTruck();
    void MoveTrucksBackward();
    void OnTruckMoved();
    engine::Routine ReplaceFrontTruck();

    int _stepSize = 0;
    bool _stepRunning = false;
};
