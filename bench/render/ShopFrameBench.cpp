// The onboarding shop as the player sees it on a phone held upright: both
// machines bought and running with products on their belts, 30 customers and
// 6 workers walking with their order and countdown bubbles up, drawn
// off-screen at 720 x 1280. The same frame drawn as it was before the
// renderer learned to save work (every primitive at full detail, every part
// its own draw, plain canvas images on a texture of their own) is the
// yardstick, taken in turns in the same run. A frame includes waiting for
// the GPU, so on the software driver it is mostly the driver's time.
#include "bench/support/InTurns.h"
#include "bench/support/WalkingActors.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/render/GL.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasSystem.h"
#include "framework/data/DataUtility.h"
#include "framework/data/ShopMachineSettings.h"
#include "shop/actors/Customer.h"
#include "shop/machines/ShopContainerCrate.h"
#include "shop/machines/ShopMachineHandler.h"
#include "shop/machines/ShopMachineManager.h"
#include "framework/data/SavedRecords.h"
#include "shop/ui/CustomerHUD.h"
#include "shop/ui/WorkerTimerUI.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr float kDt = 1.0f / 60.0f;

using MachineSettings = Shop::Products::Base::ShopMachineSettings;
using MachineRecord = Brackwell::Manager::Data::Types::ShopMachineData;

// What one drawn frame cost the GPU side: draw calls and vertices sent.
struct FrameCost {
    int draws = 0;
    long vertices = 0;
};

class ShopFrame {
public:
    ShopFrame() {
        setenv("CARGOSHOP_SAVE_DIR", ":memory:", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        engine::Resources::SetContentRoot(CONTENT_DIR);
        engine::DisplayOptions o;
        o.mode = engine::DisplayMode::Offscreen;
        o.width = 720;
        o.height = 1280;
        _display = engine::Display::Create(o);
        engine::Screen::Set(720, 1280, 320);
        _world = std::make_unique<engine::World>();
        if (!_display->hasGraphics()) return;
        engine::Random::InitState(7);
        for (const char* id : {"Gravel", "Planks"})
            if (auto settings = engine::Resources::Load<MachineSettings>(std::string("Settings/Shop/Machine_") + id))
                Brackwell::Utilities::Data::DataUtility::Save(settings->SaveKey(), MachineRecord(3, 0, 100));
        _world->GetSystem<engine::SceneManager>().LoadSceneNow("Shop_01");
        Steps(72);  // the machine manager has announced the machines
        StartMachines();
        _walkers = std::make_unique<bench::WalkingActors>();
        // Each with its bubble up: the customer's order, the worker's countdown.
        auto bubbles = [this](engine::GameObject& go) {
            auto* customer = go.GetComponent<Shop::Actors::Customers::Base::Customer>();
            if (customer && customer->HUD()) customer->HUD()->Show(_icon.get());
            if (auto* timer = go.GetComponentInChildren<WorkerTimerUI>()) timer->Show(1.0e6f, nullptr);
        };
        _walkers->Spawn("shop/Customer", 30, "Customers", bubbles);
        _walkers->Spawn("shop/Worker", 6, "Workers", bubbles);
        Steps(120);  // everyone under way, the bubbles popped in, products on the belts
    }

    bool drawing() const { return _display->hasGraphics(); }
    // Customers and workers in the shop now, the ones it let in itself too.
    size_t characters() const { return engine::FindObjectsOfType<ActorBase>().size(); }

    // One frame as the game draws it now, or as it was drawn before.
    void Frame(bool asBefore) {
        engine::RenderOptions& options = _world->GetSystem<engine::RenderSystem>().options;
        options = asBefore ? engine::RenderOptions::AsBefore() : engine::RenderOptions();
        _world->Step(kDt);
        glFinish();
    }

    // The frame drawn again without stepping the world, so both pictures show the same moment.
    bool Screenshot(bool asBefore, const std::string& path) {
        auto& render = _world->GetSystem<engine::RenderSystem>();
        render.options = asBefore ? engine::RenderOptions::AsBefore() : engine::RenderOptions();
        render.RenderCameras();
        _world->GetSystem<engine::CanvasSystem>().OnRender();
        glFinish();
        return _display->SaveScreenshot(path);
    }

    FrameCost Cost(bool asBefore) {
        Frame(asBefore);
        auto& render = _world->GetSystem<engine::RenderSystem>();
        auto& canvas = _world->GetSystem<engine::CanvasSystem>();
        return {render.drawCalls() + canvas.renderer().drawCalls(),
                render.verticesDrawn() + canvas.renderer().verticesDrawn()};
    }

private:
    void Steps(int n) {
        for (int i = 0; i < n; ++i) _world->Step(kDt);
    }

    // Each machine with its crate at the drop point, filling.
    void StartMachines() {
        auto* manager = Shop::Managers::ShopMachineManager::Instance();
        engine::GameObject* crate = engine::Resources::LoadTemplate("shop/Crate");
        if (!manager || !crate) return;
        for (const auto& handler : manager->MachineHandlers()) {
            if (!handler || !handler->IsInitialized()) continue;
            auto& box = *engine::Instantiate(*crate, handler->ContainerDropPoint()->position(),
                                             engine::Quaternion(1, 0, 0, 0))
                             .GetComponent<Shop::Machines::ShopContainerCrate>();
            box.CanAcceptCargo(true);
            handler->SetAvailability(false);
            handler->StartMachine([] {});
            if (!_icon) _icon = handler->ShopMachineSettings();
        }
    }

    std::unique_ptr<engine::Display> _display;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<bench::WalkingActors> _walkers;
    engine::Ref<MachineSettings> _icon;
};

std::unique_ptr<ShopFrame> gShop;

ShopFrame& TheShop() {
    if (!gShop) gShop = std::make_unique<ShopFrame>();
    return *gShop;
}

void Frames(benchmark::State& state, bool asBefore) {
    ShopFrame& shop = TheShop();
    if (!shop.drawing()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    for (auto _ : state) shop.Frame(asBefore);
    FrameCost cost = shop.Cost(asBefore);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = cost.draws;
    state.counters["vertices"] = static_cast<double>(cost.vertices);
}

void BM_ShopFrame(benchmark::State& state) { Frames(state, false); }
void BM_ShopFrameAsBefore(benchmark::State& state) { Frames(state, true); }

// Seconds of CPU the whole process (the driver's threads with it) spent on one frame.
double ProcessCpuPerFrame(ShopFrame& shop, bool asBefore, int frames) {
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    double start = now();
    for (int i = 0; i < frames; ++i) shop.Frame(asBefore);
    return (now() - start) / frames;
}

void Compare() {
    ShopFrame& shop = TheShop();
    if (!shop.drawing()) {
        std::printf("the shop's frame: no off-screen GL context, nothing measured\n");
        return;
    }
    auto c = bench::InTurns(
        10, [&] { return bench::PerCall(10, [&] { shop.Frame(false); }); },
        [&] { return bench::PerCall(10, [&] { shop.Frame(true); }); });
    FrameCost now = shop.Cost(false), before = shop.Cost(true);
    double cpuNow = ProcessCpuPerFrame(shop, false, 30), cpuBefore = ProcessCpuPerFrame(shop, true, 30);
    std::printf("CPU a frame across the driver's threads: now %s, as before %s\n", bench::Duration(cpuNow).c_str(),
                bench::Duration(cpuBefore).c_str());
    std::printf("the shop's frame at 720x1280 with %zu characters (best of 10, in turns): now %.1f fps, %d draws, "
                "%ld vertices; as before %.1f fps, %d draws, %ld vertices; ratio %.2f\n",
                shop.characters(), 1.0 / c.subject, now.draws, now.vertices, 1.0 / c.yardstick, before.draws,
                before.vertices, c.ratio());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // --screenshots DIR: the frame now and as before, side by side as pictures, instead of timing.
    if (argc == 3 && std::string(argv[1]) == "--screenshots") {
        ShopFrame& shop = TheShop();
        if (!shop.drawing()) return 1;
        bool ok = shop.Screenshot(false, std::string(argv[2]) + "/shop_now.png") &&
                  shop.Screenshot(true, std::string(argv[2]) + "/shop_before.png");
        std::printf("screenshots in %s: shop_now.png, shop_before.png\n", argv[2]);
        gShop.reset();
        return ok ? 0 : 1;
    }
    benchmark::RegisterBenchmark("BM_ShopFrame", BM_ShopFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_ShopFrameAsBefore", BM_ShopFrameAsBefore)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Compare();
    gShop.reset();
    return 0;
}
