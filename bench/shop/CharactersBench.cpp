// One frame of the onboarding shop with 30 customers and 6 workers walking
// from spot to spot, beside the update of the shop's navigation crowd alone
// with the same agents (the yardstick). Measured in turns, twice each; the
// best of each gives the ratio printed last.
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "shop/actors/ActorBase.h"
#include "shop/managers/ContinuityUnit.h"

#include "bench/support/InTurns.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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
        // Spots in front of and behind the desk, where customers and workers go.
        for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
            for (float z : {-5.5f, -4.4f, -1.8f, 2.4f, 5.3f}) {
                auto& spot = engine::GameObject::Create("Spot");
                spot.transform().SetPosition({x, 0.0f, z});
                _spots.emplace_back(&spot.transform());
            }
        engine::Transform* customers = Unit("Customers");
        engine::Transform* workers = Unit("Workers");
        Spawn("shop/Customer", 30, customers);
        Spawn("shop/Worker", 6, workers);
        for (int i = 0; i < 100; ++i) Frame();  // everyone under way
        if (auto* surface = engine::FindObjectOfType<engine::NavMeshSurface>()) _surface = surface;
    }

    void Frame() { _world->Step(kDt); }
    void CrowdOnly() {
        if (_surface && _surface->crowd()) _surface->crowd()->Update(kDt);
    }
    size_t actors() const { return _actors.size(); }

private:
    static engine::Transform* Unit(const std::string& name) {
        for (ContinuityUnit* unit : engine::FindObjectsOfType<ContinuityUnit>())
            if (unit->gameObject().name == name) return &unit->transform();
        return nullptr;
    }

    void Spawn(const std::string& templateName, int count, engine::Transform* parent) {
        engine::GameObject* proto = engine::Resources::LoadTemplate(templateName);
        if (!proto) return;
        for (int i = 0; i < count; ++i) {
            engine::Transform* at = _spots[static_cast<size_t>(i) % _spots.size()].get();
            engine::GameObject& go = engine::Instantiate(*proto, at->position(), at->rotation(), parent);
            ActorBase* actor = go.GetComponent<ActorBase>();
            _actors.emplace_back(actor);
            WalkOn(actor);
        }
    }

    void WalkOn(ActorBase* actor) {
        engine::Transform* next = _spots[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_spots.size())))].get();
        actor->Move(next, [this, self = engine::Ref<ActorBase>(actor)] {
            if (self) WalkOn(self.get());
        });
    }

    std::unique_ptr<engine::World> _world;
    std::vector<engine::Ref<engine::Transform>> _spots;
    std::vector<engine::Ref<ActorBase>> _actors;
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
