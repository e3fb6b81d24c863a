// Off-screen frames: 500 lit cubes, and 2,000 particles. Frames per second are
// printed as the "fps" counter (a frame includes waiting for the GPU).
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace engine;

namespace {

struct Scene {
    std::unique_ptr<Display> display;
    World world;
    Material material{"Lit"};

    Scene() {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        DisplayOptions o;
        o.mode = DisplayMode::Offscreen;
        display = Display::Create(o);
        Screen::Set(display->width(), display->height(), 0.0f);
        GameObject& cam = GameObject::Create("Camera");
        cam.transform().SetPosition({0, 12, -30});
        cam.transform().SetRotation(QuaternionFromEuler({20, 0, 0}));
        cam.AddComponent<Camera>().clearFlags = CameraClearFlags::SolidColor;
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetRotation(QuaternionFromEuler({50, -30, 0}));
        sun.AddComponent<Light>();
        material.SetColor(Color(0.8f, 0.5f, 0.2f, 1.0f));
    }
    void Frame() {
        world.GetSystem<RenderSystem>().RenderCameras();
        glFinish();
    }
};

void BM_LitCubes500(benchmark::State& state) {
    Scene s;
    if (!s.display->hasGraphics()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    for (int i = 0; i < 500; ++i) {
        GameObject& go = GameObject::Create("Cube");
        go.transform().SetPosition({float(i % 25) * 1.6f - 20.0f, float(i / 250) * 1.6f, float((i / 25) % 10) * 1.6f});
        go.transform().SetRotation(QuaternionFromEuler({0, float(i * 7), 0}));
        go.AddComponent<MeshFilter>().primitive = "Cube";
        go.AddComponent<MeshRenderer>().SetSharedMaterial(&s.material);
    }
    s.Frame();
    for (auto _ : state) s.Frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LitCubes500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Particles2000(benchmark::State& state) {
    Scene s;
    if (!s.display->hasGraphics()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    GameObject& go = GameObject::Create("Sparks");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.maxParticles = 2000;
    ps.rateOverTime = 0.0f;
    ps.startLifetime = 1000.0f;
    ps.shape = ParticleShape::Sphere;
    ps.shapeRadius = 8.0f;
    ps.startSpeed = 0.1f;
    ps.startSize = 0.3f;
    ps.Emit(2000);
    for (auto _ : state) {
        ps.Simulate(1.0f / 60.0f);
        s.Frame();
    }
    state.counters["particles"] = ps.particleCount();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Particles2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
