// One frame of the onboarding shop with every machine running, beside the
// physics step of the same shop alone (the yardstick). The two are measured
// in turns, twice each, and the best of each gives the ratio printed last.
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/data/DataUtility.h"
#include "framework/data/SavedRecords.h"
#include "shop/machines/ShopContainerCrate.h"
#include "shop/machines/ShopMachineHandler.h"

#include "bench/support/InTurns.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Shop::Machines::ShopContainerCrate;
using Shop::Machines::ShopMachineHandler;

// Every machine bought with a stock that lasts, each run by a stand-in
// worker: a crate at the drop point, the machine started, and on its stop
// the crate carried off and the next one brought in the frame after.
class RunningShop {
public:
    RunningShop() {
        setenv("CARGOSHOP_SAVE_DIR", ":memory:", 1);
        engine::Resources::SetContentRoot(CONTENT_DIR);
        _world = std::make_unique<engine::World>();
        for (const char* id : {"Gravel", "Planks"})
            Brackwell::Utilities::Data::DataUtility::Save(
                std::string("Shop_") + id, Brackwell::Manager::Data::Types::ShopMachineData(1, 0, 1000000));
        _world->GetSystem<engine::SceneManager>().LoadSceneNow("Shop_01");
        for (int i = 0; i < 90; ++i) _world->Step(1.0f / 60.0f);  // past the machines' announcement
        for (ShopMachineHandler* handler : engine::FindObjectsOfType<ShopMachineHandler>())
            if (handler->IsInitialized()) _workers.push_back({engine::Ref<ShopMachineHandler>(handler)});
        for (int i = 0; i < 300; ++i) Frame();  // every belt and crate in motion
    }

    void Frame() {
        for (Worker& w : _workers) {
            ShopMachineHandler* machine = w.machine.get();
            if (!machine) continue;
            if (w.stopped) {
                if (w.crate) engine::Destroy(&w.crate->gameObject());
                w.crate.Reset();
                w.stopped = false;
            } else if (!w.crate) {
                engine::GameObject* proto = engine::Resources::LoadTemplate("shop/Crate");
                auto& crate = *engine::Instantiate(*proto, machine->ContainerDropPoint()->position(),
                                                   engine::Quaternion(1, 0, 0, 0))
                                   .GetComponent<ShopContainerCrate>();
                crate.CanAcceptCargo(true);
                w.crate = engine::Ref<ShopContainerCrate>(&crate);
                machine->SetAvailability(false);
                bool* stopped = &w.stopped;
                machine->StartMachine([stopped] { *stopped = true; });
            }
        }
        _world->Step(1.0f / 50.0f);  // one fixed step per frame
    }

    engine::World& world() { return *_world; }
    size_t machines() const { return _workers.size(); }

private:
    struct Worker {
        engine::Ref<ShopMachineHandler> machine;
        engine::Ref<ShopContainerCrate> crate;
        bool stopped = false;
    };
    std::unique_ptr<engine::World> _world;
    std::vector<Worker> _workers;
};

std::unique_ptr<RunningShop> gShop;

RunningShop& Shop() {
    if (!gShop) gShop = std::make_unique<RunningShop>();
    return *gShop;
}

void BM_ShopFrameAllMachinesRunning(benchmark::State& state) {
    RunningShop& shop = Shop();
    for (auto _ : state) shop.Frame();
    state.counters["machines"] = static_cast<double>(shop.machines());
}

void BM_ShopPhysicsStepOnly(benchmark::State& state) {
    auto& physics = Shop().world().GetSystem<engine::PhysicsWorld>();
    for (auto _ : state) physics.OnFixedStep(0.02f);
}

void PrintFrameRatio() {
    // The ratio from batches taken in turns, so a busy machine slows both sides alike.
    auto& shop = Shop();
    auto& physics = shop.world().GetSystem<engine::PhysicsWorld>();
    const bench::Comparison c = bench::InTurns(
        5, [&] { return bench::PerCall(200, [&] { shop.Frame(); }); },
        [&] { return bench::PerCall(200, [&] { physics.OnFixedStep(0.02f); }); });
    bench::PrintRatio("onboarding shop with every machine running", "frame", "physics step alone", c);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_ShopFrameAllMachinesRunning", BM_ShopFrameAllMachinesRunning)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ShopPhysicsStepOnly", BM_ShopPhysicsStepOnly)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintFrameRatio();
    gShop.reset();
    return 0;
}
