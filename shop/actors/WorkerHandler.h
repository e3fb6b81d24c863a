#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/actors/Worker.h"

#include <vector>

namespace Shop::Actors::Workers::Base {

// Makes the shop's workers: the initial ones and one more for every extra
// worker bought. Workers are never taken away.
class WorkerHandler : public engine::Behaviour {
public:
    // Designer-set.
    int initialWorkerCount = 1;
    engine::Ref<engine::Transform> positions;  // child i: worker i's start
    engine::Ref<engine::GameObject> workerPrefab;

    static void Describe(engine::TypeInfo<WorkerHandler>& type);

    const std::vector<engine::Ref<Worker>>& Workers() const { return _workers; }

    void SetUpgradedWorkerCount(int additionalCount);
    void SpawnWorker(int i);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _currentWorkerCount = 0;
    std::vector<engine::Ref<Worker>> _workers;
};

}  // namespace Shop::Actors::Workers::Base
