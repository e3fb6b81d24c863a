// The cost of the frame's dispatch: every-frame callbacks over many
// behaviours, and raising a callback list with many listeners.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

struct Ticker : engine::Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_FrameOverBehaviours(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("T").AddComponent<Ticker>();
    world.Step(0.016f);  // first frames
    for (auto _ : state) world.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOverBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Listener {
    int hits = 0;
    void On(int v) { hits += v; }
};

void BM_RaiseList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Listener> listeners(count);
    engine::Event<int> e;
    for (auto& l : listeners) e.Add(&l, &Listener::On);
    for (auto _ : state) e.Raise(1);
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(listeners.front().hits);
}
BENCHMARK(BM_RaiseList)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
