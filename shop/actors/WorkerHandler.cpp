/*
 * Keeps the number of workers up with the upgrades bought. While enabled it listens for the
 * additional-worker event, turns the extra count into a total and spawns only the shortfall. A
 * spawned worker joins _workers, whose size serves both as the present count and as the next start
 * index, so entries must stay in place.
 */
#include "shop/actors/WorkerHandler.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/ShopEvents.h"

#include <fmt/format.h>

namespace Shop::Actors::Workers::Base {

using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::ShopEvents;

void WorkerHandler::Describe(engine::TypeInfo<WorkerHandler>& type) {
    type.Base<engine::Behaviour>()
        .Field("initialWorkerCount", &WorkerHandler::initialWorkerCount)
        .Field("positions", &WorkerHandler::positions)
        .Field("workerPrefab", &WorkerHandler::workerPrefab);
}

void WorkerHandler::OnEnable() {
    ShopEvents::OnApplyAdditionalWorkerUpgrade.Add(this, &WorkerHandler::SetUpgradedWorkerCount);
}

void WorkerHandler::OnDisable() {
    ShopEvents::OnApplyAdditionalWorkerUpgrade.Remove(this, &WorkerHandler::SetUpgradedWorkerCount);
}

void WorkerHandler::SetUpgradedWorkerCount(int additionalCount) {
    _currentWorkerCount = initialWorkerCount + additionalCount;
    // With initialWorkerCount 1 and additionalCount 2 the total is 3; if one worker exists, i runs
    // over 1 and 2. A total at or below the list's size spawns nothing.
    for (int i = static_cast<int>(_workers.size()); i < _currentWorkerCount; ++i) SpawnWorker(i);
}

void WorkerHandler::SpawnWorker(int i) {
    engine::GameObject* prefab = workerPrefab.get();
    if (!prefab || !prefab->GetComponent<Worker>()) {
        CustomLogger::LogWarning(this, "The worker template is missing or has no Worker");
        // Nothing joins the list here, so a later upgrade event tries this index again.
        return;
    }
    engine::Transform* parent = positions.get();
    engine::Transform* start = nullptr;
    if (parent && parent->childCount() > 0) {
        // More workers than places: the extra ones share the last place.
        int index = i;
        if (i >= parent->childCount()) {
            index = parent->childCount() - 1;
            CustomLogger::LogWarning(this, fmt::format("No start position for worker {}: it starts at the last one", i));
        }
        start = parent->GetChild(index);
    } else {
        CustomLogger::LogWarning(this, fmt::format("No start positions: worker {} starts at the handler", i));
    }
    const engine::Transform& at = start ? *start : transform();
    // The start point lends only its position and rotation; the worker's parent is the handler.
    engine::GameObject& go = engine::Instantiate(*prefab, at.position(), at.rotation(), &transform());
    _workers.emplace_back(go.GetComponent<Worker>());
}

}  // namespace Shop::Actors::Workers::Base

ENGINE_COMPONENT(Shop::Actors::Workers::Base::WorkerHandler)
