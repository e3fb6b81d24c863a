// One frame of the onboarding shop with 30 customers and 6 workers walking
// from spot to spot, beside the update of the shop's navigation crowd alone
// with the same agents (the yardstick). Measured in turns, twice each; the
// best of each gives the ratio printed last.
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

#include "bench/support/InTurns.h"
#include "bench/support/WalkingActors.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr float kDt = 1.0f / 50.0f;

// Keeps every actor walking: each arrival sends it on to another spot.
class WalkingShop {
public:
    WalkingShop() {
        setenv("CARGOSHOP_SAVE_DIR", ":memory:", 1);
        engine::Resources::SetContentRoot(CONTENT_DIR);
        _world = std::make_unique<engine::World>();
        engine::Random::InitState(7);
        _world->GetSystem<engine::SceneManager>().LoadSceneNow("Shop_01");
        for (int i = 0; i < 5; ++i) _world->Step(kDt);
        _walkers = std::make_unique<bench::WalkingActors>();
        _walkers->Spawn("shop/Customer", 30, "Customers");
        _walkers->Spawn("shop/Worker", 6, "Workers");
        for (int i = 0; i < 100; ++i) Frame();  // everyone under way
        if (auto* surface = engine::FindObjectOfType<engine::NavMeshSurface>()) _surface = surface;
    }

    void Frame() { _world->Step(kDt); }
    void CrowdOnly() {
        if (_surface && _surface->crowd()) _surface->crowd()->Update(kDt);
    }
    size_t actors() const { return _walkers->size(); }

private:
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<bench::WalkingActors> _walkers;
    engine::Ref<engine::NavMeshSurface> _surface;
};

std::unique_ptr<WalkingShop> gShop;

WalkingShop& Shop() {
    if (!gShop) gShop = std::make_unique<WalkingShop>();
    return *gShop;
}

void BM_ShopFrameCharactersWalking(benchmark::State& state) {
    WalkingShop& shop = Shop();
    for (auto _ : state) shop.Frame();
    state.counters["actors"] = static_cast<double>(shop.actors());
}

void BM_ShopCrowdUpdateOnly(benchmark::State& state) {
    WalkingShop& shop = Shop();
    for (auto _ : state) shop.CrowdOnly();
}

void PrintFrameRatio() {
    // The ratio from batches taken in turns, so a busy machine slows both sides alike.
    auto& shop = Shop();
    const bench::Comparison c = bench::InTurns(
        5, [&] { return bench::PerCall(200, [&] { shop.Frame(); }); },
        [&] { return bench::PerCall(200, [&] { shop.CrowdOnly(); }); });
    bench::PrintRatio("onboarding shop with 36 characters walking", "frame", "crowd update alone", c);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_ShopFrameCharactersWalking", BM_ShopFrameCharactersWalking)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ShopCrowdUpdateOnly", BM_ShopCrowdUpdateOnly)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintFrameRatio();
    gShop.reset();
    return 0;
}
