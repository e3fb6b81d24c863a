// The bucket level's frame beside its physics step alone, over the same 500
// items: a fresh level generates its pile, and while the items fall and heap
// up the steps are taken in turns, a whole frame (which runs one physics step
// of its own) and then the physics step by itself. Both sides thus see the
// same bodies moving in the same state, whatever else the machine is doing.
#include "bench/support/InTurns.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "levels/game/Cargo.h"
#include "levels/game/CargoManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kItems = 500;
constexpr int kPairs = 60;          // frames and physics steps measured per run
constexpr float kDt = 1.0f / 50.0f;  // one fixed step per frame

struct Run {
    double frame = 0.0, physics = 0.0;  // seconds of kPairs frames and of kPairs physics steps
    size_t itemsBefore = 0, itemsAfter = 0;
};

size_t Items() { return engine::FindObjectsOfType<Cargo>().size(); }

Run RunOnce() {
    setenv("CARGOSHOP_SAVE_DIR", ":memory:", 1);
    engine::Resources::SetContentRoot(CONTENT_DIR);
    auto world = std::make_unique<engine::World>();
    world->GetSystem<engine::SceneManager>().LoadSceneNow("Level_Bucket_01");
    if (auto* m = engine::FindObjectOfType<CargoManager>()) m->totalCount = kItems;
    // The generator makes the whole pile once the level is ready.
    for (int i = 0; i < 120 && Items() < kItems; ++i) world->Step(kDt);
    auto& physics = world->GetSystem<engine::PhysicsWorld>();
    Run r;
    r.itemsBefore = Items();
    for (int i = 0; i < kPairs; ++i) {
        r.frame += bench::Seconds([&] { world->Step(kDt); });
        r.physics += bench::Seconds([&] { physics.OnFixedStep(kDt); });
    }
    r.itemsAfter = Items();
    return r;
}

void BM_BucketLevelFrameBesidePhysicsStep(benchmark::State& state) {
    Run r;
    for (auto _ : state) {
        r = RunOnce();
        state.SetIterationTime(r.frame / kPairs);
    }
    state.counters["physics_step_us"] = r.physics / kPairs * 1e6;
    state.counters["items"] = static_cast<double>(r.itemsBefore);
}
BENCHMARK(BM_BucketLevelFrameBesidePhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(2)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    // The level's lifecycle lines would only clutter the figures.
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::Comparison c;
    size_t before = 0, after = 0;
    for (int round = 0; round < 5; ++round) {
        Run r = RunOnce();
        c.subject = std::min(c.subject, r.frame / kPairs);
        c.yardstick = std::min(c.yardstick, r.physics / kPairs);
        before = r.itemsBefore;
        after = r.itemsAfter;
    }
    std::printf("items in play: %zu at the first measured step, %zu at the last\n", before, after);
    bench::PrintRatio("bucket level with 500 falling items (best of 5 runs of 60 in turns)", "frame",
                      "physics step alone", c);
    return 0;
}
