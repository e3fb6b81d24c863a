// One frame of the bucket level with its full pile of 500 items in play,
// beside the physics step of the same bodies alone.
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/events/LevelEvents.h"
#include "levels/game/Cargo.h"
#include "levels/game/CargoManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Loads the level with 500 items and lets the pile settle.
void LoadSettledLevel(engine::World& world) {
    engine::Resources::SetContentRoot(CONTENT_DIR);
    world.GetSystem<engine::SceneManager>().LoadSceneNow("Level_Bucket_01");
    if (auto* m = engine::FindObjectOfType<CargoManager>()) m->totalCount = 500;
    for (int i = 0; i < 240; ++i) world.Step(1.0f / 60.0f);
}

void BM_BucketLevelFrame(benchmark::State& state) {
    setenv("CARGOSHOP_SAVE_DIR", ":memory:", 1);
    engine::World world;
    LoadSettledLevel(world);
    for (auto _ : state) world.Step(1.0f / 50.0f);  // one fixed step per frame
    state.counters["items"] = static_cast<double>(engine::FindObjectsOfType<Cargo>().size());
}
BENCHMARK(BM_BucketLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_BucketLevelPhysicsStepOnly(benchmark::State& state) {
    setenv("CARGOSHOP_SAVE_DIR", ":memory:", 1);
    engine::World world;
    LoadSettledLevel(world);
    auto& physics = world.GetSystem<engine::PhysicsWorld>();
    for (auto _ : state) physics.OnFixedStep(0.02f);
}
BENCHMARK(BM_BucketLevelPhysicsStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
