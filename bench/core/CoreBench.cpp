// The cost of the frame's dispatch: the frame over 10,000 behaviours beside a
// plain loop of virtual calls over the same objects, and one raise of a
// 100-listener list beside a loop calling 100 member-function pointers, for
// plain listeners and for components (held by their life handle and run as
// themselves).
#include "bench/support/InTurns.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBehaviours = 10000;
constexpr int kListeners = 100;

struct Ticker : engine::Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// A world of 10,000 tickers past their first frames.
struct Tickers {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::vector<Ticker*> all;
    Tickers() {
        for (int i = 0; i < kBehaviours; ++i) all.push_back(&engine::GameObject::Create("T").AddComponent<Ticker>());
        world->Step(0.016f);
    }
    void Frame() { world->Step(0.016f); }
    // What the frame's update pass comes down to.
    void PlainLoop() {
        for (Ticker* t : all) {
            benchmark::DoNotOptimize(t);
            t->Update();
        }
    }
};

void BM_FrameOverBehaviours(benchmark::State& state) {
    Tickers t;
    for (auto _ : state) t.Frame();
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_FrameOverBehaviours)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualCalls(benchmark::State& state) {
    Tickers t;
    for (auto _ : state) t.PlainLoop();
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_PlainVirtualCalls)->Unit(benchmark::kMicrosecond);

struct Listener {
    int hits = 0;
    void On(int v) { hits += v; }
};

struct Heard : engine::Behaviour {
    int hits = 0;
    void On(int v) { hits += v; }
};

// A list of 100 listeners and, beside it, the same calls through plain
// member-function pointers.
template <class L>
struct ListenerSet {
    engine::Event<int> list;
    std::vector<std::pair<L*, void (L::*)(int)>> pointers;
    void Listen(L* l) {
        list.Add(l, &L::On);
        pointers.emplace_back(l, &L::On);
    }
    void Raise() { list.Raise(1); }
    void PlainLoop() {
        for (auto& [object, method] : pointers) {
            benchmark::DoNotOptimize(method);
            (object->*method)(1);
        }
    }
    int hits() const { return pointers.front().first->hits; }
};

struct Listeners : ListenerSet<Listener> {
    std::vector<Listener> objects{kListeners};
    Listeners() {
        for (auto& l : objects) Listen(&l);
    }
};

// Components in a world: held by their life handle and run as themselves.
struct ComponentListeners : ListenerSet<Heard> {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    ComponentListeners() {
        for (int i = 0; i < kListeners; ++i) Listen(&engine::GameObject::Create("L").AddComponent<Heard>());
    }
};

void BM_RaiseList(benchmark::State& state) {
    Listeners l;
    for (auto _ : state) l.Raise();
    benchmark::DoNotOptimize(l.hits());
}
BENCHMARK(BM_RaiseList);

void BM_PlainMemberPointerCalls(benchmark::State& state) {
    Listeners l;
    for (auto _ : state) l.PlainLoop();
    benchmark::DoNotOptimize(l.hits());
}
BENCHMARK(BM_PlainMemberPointerCalls);

void BM_RaiseComponentList(benchmark::State& state) {
    ComponentListeners l;
    for (auto _ : state) l.Raise();
    benchmark::DoNotOptimize(l.hits());
}
BENCHMARK(BM_RaiseComponentList);

template <class Set>
void PrintRaiseRatio(const char* title) {
    Set l;
    auto c = bench::InTurns(
        15, [&] { return bench::PerCall(20000, [&] { l.Raise(); }); },
        [&] { return bench::PerCall(20000, [&] { l.PlainLoop(); }); });
    bench::PrintRatio(title, "raise", "member-function pointer calls", c);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    {
        Tickers t;
        auto c = bench::InTurns(
            15, [&] { return bench::PerCall(50, [&] { t.Frame(); }); },
            [&] { return bench::PerCall(50, [&] { t.PlainLoop(); }); });
        bench::PrintRatio("frame over 10,000 behaviours (best of 15, in turns)", "frame", "plain virtual calls", c);
    }
    PrintRaiseRatio<Listeners>("one raise of a 100-listener list (best of 15, in turns)");
    PrintRaiseRatio<ComponentListeners>("one raise of a 100-component list (best of 15, in turns)");
    return 0;
}
