// One whole frame of a shop at its busiest, headless: every machine bought
// and running, every worker carrying crates through its own cycle (order,
// crate, machine, hand-over), the desk full of customers ordering and paying.
// The game is started from its first scene over a returning player's save,
// as the player would start it, and the shop the progression names opens.
// The yardstick is the sum of the two parts that dominate the frame, the
// physics step alone and the navigation crowd's update alone over the same
// shop, so the ratio says what the game's own code adds. Each side is taken
// in turns, and the best of each gives the ratio printed last.
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/data/SavedRecords.h"
#include "framework/data/ShopMachineSettings.h"
#include "shop/actors/Worker.h"
#include "shop/actors/WorkerHandler.h"
#include "shop/machines/ShopMachineHandler.h"
#include "shop/machines/ShopMachineManager.h"
#include "shop/managers/FrontDesk.h"

#include "bench/support/InTurns.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Brackwell::Manager::Data::DataKey;
using Brackwell::Utilities::Data::DataUtility;
namespace Records = Brackwell::Manager::Data::Types;
using MachineSettings = Shop::Products::Base::ShopMachineSettings;
using Shop::Actors::Workers::Base::Worker;
using Shop::Machines::ShopMachineHandler;

constexpr float kDt = 1.0f / 50.0f;  // one physics step a frame, as the yardstick takes
constexpr float kFixedStep = 0.02f;
constexpr int kSeconds = 50;  // frames a second

// Both shops have two machines and a desk of five places. The second is
// where the progression brings a returning player; the first, the onboarding
// shop, is what the other shop benches measure.
constexpr const char* kShop = "Shop_02";
constexpr int kShopIndex = 1;  // its place in the level settings' list
const char* const kMachines[] = {"Settings/Shop/Machine_Bricks", "Settings/Shop/Machine_Beams"};
constexpr int kMachineLevel = 5;
// More than the one bigger counter and the one new hire the shop sells (with
// those the desk fills every 5 s and two workers rarely run both machines at
// once): the save's counts set what it takes to keep everything busy. Three
// counters: the desk's five places open and a customer comes every second.
// Three hires, four workers: one short of the places, so a customer always
// waits for the next free worker, and about two for each machine, so one
// waits at it while the other runs it.
constexpr int kExtraCustomers = 3;
constexpr int kExtraWorkers = 3;

// How many of one kind are busy: machines running, workers in their cycle,
// places at the desk held by a customer.
struct Count {
    int busy = 0, of = 0;
    bool all() const { return of > 0 && busy == of; }
};

// What is busy at one moment.
struct Busy {
    Count machines, workers, places;
    bool all() const { return machines.all() && workers.all() && places.all(); }
    std::string text() const {
        char line[160];
        std::snprintf(line, sizeof line, "%d of %d machines running, %d of %d workers busy, %d of %d desk places held",
                      machines.busy, machines.of, workers.busy, workers.of, places.busy, places.of);
        return line;
    }
};

// How busy one kind was over the frames measured: its busy share of the
// time, and the share of frames in which every one of them was busy.
struct Share {
    long busy = 0, of = 0, allFrames = 0, frames = 0;
    void Add(const Count& c) {
        busy += c.busy;
        of += c.of;
        allFrames += c.all();
        ++frames;
    }
    static double Percent(long n, long d) {
        return d > 0 ? 100.0 * static_cast<double>(n) / static_cast<double>(d) : 0.0;
    }
    double mean() const { return Percent(busy, of); }
    double all() const { return Percent(allFrames, frames); }
};

struct Tally {
    Share machines, workers, places;
    void Add(const Busy& b) {
        machines.Add(b.machines);
        workers.Add(b.workers);
        places.Add(b.places);
    }
};

class BusyShop {
public:
    BusyShop() {
        setenv("CARGOSHOP_SAVE_DIR", ":memory:", 1);
        engine::Resources::SetContentRoot(CONTENT_DIR);
        _world = std::make_unique<engine::World>();
        engine::Random::InitState(7);
        SaveReturningPlayer();
        auto& scenes = _world->GetSystem<engine::SceneManager>();
        scenes.LoadSceneNow(engine::ProjectSettings::scenes().front());
        for (int i = 0; i < 10 * kSeconds && !ShopLoaded(); ++i) Frame();
        if (!ShopLoaded()) {
            _error = std::string("the game did not open ") + kShop + " within 10 s of its start";
            return;
        }
        for (int i = 0; i < 2 * kSeconds; ++i) Frame();  // the shop's data loaded, its workers hired
        Gather();
        // The save read back whole: every machine bought, every hire made.
        const Busy start = Now();
        if (start.machines.of != static_cast<int>(std::size(kMachines)) || start.workers.of != _hired) {
            _error = "the save was not read as written: " + start.text();
            return;
        }
        // Warmed up once everything is busy at the same moment.
        for (int i = 0; i < 180 * kSeconds && !Now().all(); ++i) Frame();
        if (!Now().all()) _error = "the shop never got busy within 3 minutes: " + Now().text();
        if (auto* surface = engine::FindObjectOfType<engine::NavMeshSurface>()) _surface = surface;
        if (!_surface || !_surface->crowd()) _error = "the shop has no navigation crowd";
    }

    // Empty when the shop is busy as it should be; else what is missing.
    const std::string& error() const { return _error; }

    void Frame() { _world->Step(kDt); }
    // A frame counted in the tally.
    void TalliedFrame() {
        Frame();
        _tally.Add(Now());
    }
    void PartsOnly() {
        _world->GetSystem<engine::PhysicsWorld>().OnFixedStep(kFixedStep);
        _surface->crowd()->Update(kDt);
    }
    void PhysicsOnly() { _world->GetSystem<engine::PhysicsWorld>().OnFixedStep(kFixedStep); }
    void CrowdOnly() { _surface->crowd()->Update(kDt); }

    Busy Now() const {
        Busy b;
        // Running: started with a worker's crate in it and not stopped yet.
        for (const auto& m : _machines) {
            if (!m || !m->IsInitialized()) continue;
            ++b.machines.of;
            b.machines.busy += !m->IsAvailable() && m->Worker() != nullptr;
        }
        // Busy: anywhere in the cycle but idle, waiting for a customer.
        for (const auto& w : _workers) {
            if (!w) continue;
            ++b.workers.of;
            b.workers.busy += !w->IsAvailable();
        }
        // Held: by a customer walking in, ordering or waiting for the crate, or kept for the VIP.
        for (const auto& p : _places) {
            if (!p || !p->gameObject().activeSelf()) continue;
            ++b.places.of;
            b.places.busy += !p->IsAvailable();
        }
        return b;
    }
    const Tally& tally() const { return _tally; }

private:
    // A player who has played for a while: the second shop reached, both its
    // machines bought and full, the shop's intro card and hints behind them.
    static void SaveReturningPlayer() {
        DataUtility::Save(DataKey::PROGRESS, Records::ProgressionData(12, kShopIndex, 3, 0));
        DataUtility::Save(DataKey::MONEY, Records::MoneyData(5000, 0));
        for (const char* path : kMachines) {
            auto settings = engine::Resources::Load<MachineSettings>(path);
            if (!settings) continue;
            // Most of a full machine: a crate's worth goes every few seconds,
            // so it lasts the run.
            DataUtility::Save(settings->SaveKey(),
                              Records::ShopMachineData(kMachineLevel, 0, settings->maxProductCount));
        }
        // The offers not bought stay on sale: the machine and worker speeds.
        DataUtility::Save(DataKey::UPGRADES,
                          Records::ShopUpgradesData(kExtraCustomers, kExtraWorkers, 0.0f, 0.0f, {1, 3}));
        DataUtility::Save(DataKey::SHOP_ONBOARDING_INTRO, true);
        DataUtility::Save(DataKey::SHOP_ONBOARDING_UPGRADE, true);
        DataUtility::Save(DataKey::SHOP_ONBOARDING_REFILL, true);
    }

    bool ShopLoaded() {
        engine::Scene* scene = _world->GetSystem<engine::SceneManager>().GetSceneByName(kShop);
        return scene && scene->isLoaded() && Shop::Managers::ShopMachineManager::Instance();
    }

    void Gather() {
        if (auto* manager = Shop::Managers::ShopMachineManager::Instance())
            for (const auto& handler : manager->MachineHandlers()) _machines.push_back(handler);
        if (auto* handler = engine::FindObjectOfType<Shop::Actors::Workers::Base::WorkerHandler>()) {
            _workers = handler->Workers();
            _hired = handler->initialWorkerCount + kExtraWorkers;
        }
        if (auto* desk = engine::FindObjectOfType<Shop::FrontDesk>(); desk && desk->arrivalOrderPointsParent)
            for (int i = 0; i < desk->arrivalOrderPointsParent->childCount(); ++i)
                if (auto* point = desk->arrivalOrderPointsParent->GetChild(i)->GetComponent<Shop::ArrivalOrderPoint>())
                    _places.emplace_back(point);
    }

    std::unique_ptr<engine::World> _world;
    std::string _error;
    std::vector<engine::Ref<ShopMachineHandler>> _machines;
    std::vector<engine::Ref<Worker>> _workers;
    int _hired = 0;
    std::vector<engine::Ref<Shop::ArrivalOrderPoint>> _places;
    engine::Ref<engine::NavMeshSurface> _surface;
    Tally _tally;
};

std::unique_ptr<BusyShop> gShop;

BusyShop& TheShop() {
    if (!gShop) gShop = std::make_unique<BusyShop>();
    return *gShop;
}

void BM_BusyShopFrame(benchmark::State& state) {
    BusyShop& shop = TheShop();
    if (!shop.error().empty()) {
        state.SkipWithError(shop.error().c_str());
        return;
    }
    for (auto _ : state) shop.TalliedFrame();
    const Busy now = shop.Now();
    state.counters["machines"] = now.machines.of;
    state.counters["workers"] = now.workers.of;
    state.counters["places"] = now.places.of;
}

void BM_BusyShopPhysicsStepOnly(benchmark::State& state) {
    BusyShop& shop = TheShop();
    if (!shop.error().empty()) {
        state.SkipWithError(shop.error().c_str());
        return;
    }
    for (auto _ : state) shop.PhysicsOnly();
}

void BM_BusyShopCrowdUpdateOnly(benchmark::State& state) {
    BusyShop& shop = TheShop();
    if (!shop.error().empty()) {
        state.SkipWithError(shop.error().c_str());
        return;
    }
    for (auto _ : state) shop.CrowdOnly();
}

int PrintFrameRatio() {
    BusyShop& shop = TheShop();
    if (!shop.error().empty()) {
        std::fprintf(stderr, "error: the busy shop was not measured: %s\n", shop.error().c_str());
        return 1;
    }
    // The ratio from batches taken in turns, so a busy machine slows both sides alike.
    const bench::Comparison c = bench::InTurns(
        5, [&] { return bench::PerCall(200, [&] { shop.TalliedFrame(); }); },
        [&] { return bench::PerCall(200, [&] { shop.PartsOnly(); }); });
    const Tally& t = shop.tally();
    const Busy now = shop.Now();
    std::printf("busy over the %ld frames measured: %d machines running %.0f %% of the time (all at once in %.0f %% of "
                "frames), %d workers busy %.0f %% (%.0f %%), %d desk places held %.0f %% (%.0f %%)\n",
                t.machines.frames, now.machines.of, t.machines.mean(), t.machines.all(), now.workers.of,
                t.workers.mean(), t.workers.all(), now.places.of, t.places.mean(), t.places.all());
    bench::PrintRatio(std::string(kShop) + " with every machine, worker and customer busy", "frame",
                      "physics step and crowd update alone", c);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_BusyShopFrame", BM_BusyShopFrame)->Unit(benchmark::kMicrosecond);
    // The parts alone run without the game's code that keeps the shop busy:
    // a fixed few seconds of them, so the shop is still busy afterwards.
    benchmark::RegisterBenchmark("BM_BusyShopPhysicsStepOnly", BM_BusyShopPhysicsStepOnly)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(5 * kSeconds);
    benchmark::RegisterBenchmark("BM_BusyShopCrowdUpdateOnly", BM_BusyShopCrowdUpdateOnly)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(5 * kSeconds);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int status = PrintFrameRatio();
    gShop.reset();
    return status;
}
