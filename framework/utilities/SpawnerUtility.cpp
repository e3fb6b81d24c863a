/*
 * Spawns copies of a template under this object from a timed routine. StartSpawn sets how many
 * batches are left and starts Spawn, which makes one copy per wait and counts the batch off at its
 * end. The batch count lives in the component, so overlapping routines draw on the same number.
 * Copies become children, which is how Clear finds them.
 */
#include "framework/utilities/SpawnerUtility.h"

#include "engine/scene/FieldTraits.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/CustomLogger.h"

#include <vector>

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Utilities {

void SpawnerUtility::Describe(engine::TypeInfo<SpawnerUtility>& type) {
    type.Field("prefab", &SpawnerUtility::prefab)
        .Field("spawnOnStart", &SpawnerUtility::spawnOnStart)
        .Field("continuousSpawn", &SpawnerUtility::continuousSpawn)
        .Field("randomPosition", &SpawnerUtility::randomPosition)
        .Field("spawnCount", &SpawnerUtility::spawnCount, {0, 10000})
        .Field("inBetweenDelay", &SpawnerUtility::inBetweenDelay)
        .Field("spawnDelay", &SpawnerUtility::spawnDelay)
        .Field("positionLimits", &SpawnerUtility::positionLimits)
        .Operation("StartSpawn", &SpawnerUtility::StartSpawn)
        .Operation("StopSpawn", &SpawnerUtility::StopSpawn)
        .Operation("Clear", &SpawnerUtility::Clear);
}

void SpawnerUtility::Start() {
    if (spawnOnStart) StartSpawn();
}

void SpawnerUtility::StartSpawn() {
    if (!prefab) {
        CustomLogger::LogWarning(this, "No prefab to spawn on \"" + gameObject().name + "\".");
        return;
    }
    _spawnLimit = continuousSpawn ? INT_MAX : 1;
    StartRoutine(Spawn());
}

engine::Routine SpawnerUtility::Spawn() {
    // Tested between batches, so a batch under way is completed. Two overlapping single runs can
    // take the count from 1 to 0 and then -1, which is why the test is for more than zero.
    while (_spawnLimit > 0) {
        for (int i = 0; i < spawnCount; ++i) {
            // The template may go away while the routine waits (a scene unload).
            if (!prefab) co_return;
            // Read anew for each copy, so a spawner that moves during a batch leaves its copies
            // along its path.
            const engine::Vector3 at = randomPosition ? GetRandomPosition() : transform().position();
            engine::GameObject& copy = engine::Instantiate(*prefab, at, engine::Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
            copy.transform().SetParent(&transform(), true);
            // Every wait yields at least one frame, so zero delays never spin.
            co_await engine::WaitForSeconds(inBetweenDelay);
        }
        --_spawnLimit;
        // With 3 copies, 0.2 between them and a delay of 1, copies come at about 0, 0.2 and 0.4
        // seconds and the next batch at 1.6.
        co_await engine::WaitForSeconds(spawnDelay);
    }
}

// Copies already made stay, and the batch count is left as it was until StartSpawn sets it again.
void SpawnerUtility::StopSpawn() { StopAllRoutines(); }

void SpawnerUtility::Clear() {
    StopAllRoutines();
    // Copy first: destruction lands at the end of the frame, but be safe
    // should the child list change under us.
    std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) engine::Destroy(&child->gameObject());
}

engine::Vector3 SpawnerUtility::GetRandomPosition() const {
    // Each limit is a half-width along a world axis: a limit of 2 around x = 10 gives 8 to 12, and
    // a limit of 0 leaves that axis unchanged.
    const float x = engine::Random::Range(-positionLimits.x, positionLimits.x);
    const float y = engine::Random::Range(-positionLimits.y, positionLimits.y);
    const float z = engine::Random::Range(-positionLimits.z, positionLimits.z);
    return transform().position() + engine::Vector3{x, y, z};
}

}  // namespace Utilities

ENGINE_COMPONENT(Utilities::SpawnerUtility)
