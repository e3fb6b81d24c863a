#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <climits>

namespace Utilities {

// Creates copies of a template as its children in timed batches, once or
// endlessly. A batch of n copies lasts n * inBetweenDelay + spawnDelay
// seconds of game time (the wait after the last copy included).
class SpawnerUtility : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> prefab;
    bool spawnOnStart = false;
    bool continuousSpawn = false;
    bool randomPosition = false;
    int spawnCount = 1;
    float inBetweenDelay = 0.2f;
    float spawnDelay = 1.0f;
    engine::Vector3 positionLimits{0.0f};

    static void Describe(engine::TypeInfo<SpawnerUtility>& type);

    // Starts a spawning routine; its first copy is made during the call.
    // Starting again while one runs adds a second routine sharing the count.
    void StartSpawn();
    void StopSpawn();
    // Stops spawning and destroys every child (also ones placed by hand).
    void Clear();
    // The spawner's world position plus a uniform offset within the limits.
    engine::Vector3 GetRandomPosition() const;

    int spawnLimit() const { return _spawnLimit; }

protected:
    void Start() override;

private:
    engine::Routine Spawn();
    int _spawnLimit = 1;
};

}  // namespace Utilities
