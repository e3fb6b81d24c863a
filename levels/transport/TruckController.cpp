/*
 * Keeps a line of trucks coming and replaces the front one whenever a container is full. Start
 * spawns the first truck, and each arrival may spawn another behind it. On a Full event,
 * TruckIsFull shifts the line one place and starts a routine that waits for the shift to end,
 * removes the front truck and spawns a new one at the back. The two halves meet in _stepRunning,
 * so the shift has to be started before the routine.
 */
#include "levels/transport/TruckController.h"

#include "engine/core/Objects.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/ContainerEvents.h"

using Brackwell::Utilities::Debuggers::CustomLogger;
using Events::ContainerEvents;

void TruckController::Describe(engine::TypeInfo<TruckController>& t) {
    t.Base<engine::Behaviour>()
        .Field("truckPrefab", &TruckController::truckPrefab)
        .Field("targetZPosition", &TruckController::targetZPosition)
        .Field("moveDuration", &TruckController::moveDuration)
        .Field("easeType", &TruckController::easeType)
        .Field("maxTrucks", &TruckController::maxTrucks)
        .Field("distanceBetweenTrucks", &TruckController::distanceBetweenTrucks)
        .Field("trucksMoved", &TruckController::trucksMoved)
        .Operation("TruckIsFull", &TruckController::TruckIsFull);
}

void TruckController::OnEnable() { ContainerEvents::OnFull.Add(this, &TruckController::TruckIsFull); }

void TruckController::OnDisable() { ContainerEvents::OnFull.Remove(this, &TruckController::TruckIsFull); }

void TruckController::Start() { SpawnTruck(); }

void TruckController::SpawnTruck() {
    if (!truckPrefab) {
        CustomLogger::LogWarning(this, "The truck controller has no truck template: no truck comes");
        return;
    }
    // Destroyed trucks go first, so that back() below is a truck whose position can be read.
    std::erase_if(trucks, [](const auto& t) { return !t; });
    float destination = trucks.empty() ? targetZPosition
                                       : trucks.back()->transform().position().z + distanceBetweenTrucks;
    engine::GameObject& truck = engine::Instantiate(*truckPrefab, transform().position(),
                                                    truckPrefab->transform().rotation(), nullptr);
    truck.transform().SetParent(&transform(), true);
    trucks.emplace_back(&truck);
    engine::Ref<TruckController> self(this);
    engine::TransformTweens::MoveZ(truck.transform(), destination, moveDuration)
        .SetEase(easeType)
        .OnComplete([self] {
            // The chain ends one short of maxTrucks: with 3, the first arrival finds 1 truck and
            // spawns another, and the second finds 2 and stops.
            if (self && static_cast<int>(self->trucks.size()) < self->maxTrucks - 1) self->SpawnTruck();
        });
}

void TruckController::TruckIsFull() {
    MoveTrucksBackward();
    StartRoutine(ReplaceFrontTruck());
}

void TruckController::MoveTrucksBackward() {
    std::erase_if(trucks, [](const auto& t) { return !t; });
    std::vector<float> z;
    // Read before any tween starts, so each truck heads for the place the one ahead held at this
    // moment.
    for (auto& t : trucks) z.push_back(t->transform().position().z);
    // Counted against the trucks of this step: the replacement may change the list before the last
    // arrival, and a truck still coming up the road may join it.
    trucksMoved = 0;
    _stepSize = static_cast<int>(trucks.size());
    // With no trucks there is no arrival to clear the flag, and the replacement routine would wait
    // forever if it were set.
    _stepRunning = _stepSize > 0;
    engine::Ref<TruckController> self(this);
    for (size_t i = 0; i < trucks.size(); ++i) {
        // With trucks at 10 and 40 and a distance of 30, the front one drives to -20 and the
        // second to 10.
        float destination = i == 0 ? z[0] - distanceBetweenTrucks : z[i - 1];
        engine::TransformTweens::MoveZ(trucks[i]->transform(), destination, moveDuration)
            .SetEase(easeType)
            .OnComplete([self] {
                if (self) self->OnTruckMoved();
            });
    }
}

void TruckController::OnTruckMoved() {
    // Ready is held back until the last truck of the step has arrived, so it is raised once per
    // step.
    if (++trucksMoved < _stepSize) return;
    trucksMoved = 0;
    _stepRunning = false;
    ContainerEvents::Ready();
}

engine::Routine TruckController::ReplaceFrontTruck() {
    co_await engine::WaitForSeconds(moveDuration);
    // The wait is meant to end after every truck has arrived; when the last arrival falls a frame
    // later, destroying the front truck first would leave its arrival uncounted and the gate shut.
    engine::Ref<TruckController> self(this);
    engine::WaitWhile stepRunning([self] { return self && self->_stepRunning; });
    co_await stepRunning;
    if (!trucks.empty()) {
        if (trucks.front()) engine::Destroy(trucks.front().get());
        trucks.erase(trucks.begin());
    }
    // Comes after the removal, so the new truck lines up behind those that remain: with one left
    // at 10 and a distance of 30, it stops at 40. If none remain it goes to targetZPosition.
    SpawnTruck();
}

ENGINE_COMPONENT(TruckController)
