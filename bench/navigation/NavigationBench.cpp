// 100 agents walking about a shop-sized room with counters and machines in
// it; each picks a new spot when it arrives. The figure is one frame of the
// crowd (target: under 1 ms).
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSurface.h"

using namespace engine;

namespace {

std::shared_ptr<NavMesh> ShopFloor() {
    NavMeshSource src;
    src.AddFloor(-20, -15, 20, 15);
    src.AddObstacle(Vector3(0, 1, -8), Vector3(8, 1, 1));     // front desk
    for (int i = 0; i < 4; ++i) src.AddObstacle(Vector3(-12.0f + i * 8.0f, 1, 8), Vector3(1.5f, 1, 1.5f));  // machines
    src.AddObstacle(Vector3(-16, 1, -2), Vector3(1, 1, 5));   // shelves
    src.AddObstacle(Vector3(16, 1, -2), Vector3(1, 1, 5));
    return NavMeshBuilder::Build(src, {});
}

Vector3 RandomSpot(std::mt19937& rng, const NavMesh& mesh) {
    std::uniform_real_distribution<float> x(-19, 19), z(-14, 14);
    Vector3 p;
    while (!mesh.SamplePosition(Vector3(x(rng), 0, z(rng)), p)) {
    }
    return p;
}

void BM_CrowdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto mesh = ShopFloor();
    NavCrowd crowd(mesh, 256);
    std::mt19937 rng(7);
    std::vector<NavAgentHandle> agents;
    for (int i = 0; i < count; ++i) {
        NavAgentParams p;
        p.speed = 4.0f;
        p.avoidancePriority = 40 + i % 20;
        auto h = crowd.Add(RandomSpot(rng, *mesh), p);
        crowd.SetDestination(h, RandomSpot(rng, *mesh));
        agents.push_back(h);
    }
    for (int i = 0; i < 120; ++i) crowd.Update(1.0f / 60.0f);  // settle into walking
    for (auto _ : state) {
        crowd.Update(1.0f / 60.0f);
        state.PauseTiming();
        for (auto h : agents)
            if (!crowd.HasPath(h)) crowd.SetDestination(h, RandomSpot(rng, *mesh));
        state.ResumeTiming();
    }
    state.counters["agents"] = count;
}
BENCHMARK(BM_CrowdFrame)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

// Planning a walk, as SetDestination does.
void BM_SetDestination(benchmark::State& state) {
    auto mesh = ShopFloor();
    NavCrowd crowd(mesh, 16);
    std::mt19937 rng(3);
    auto h = crowd.Add(Vector3(-18, 0, -12), {});
    for (auto _ : state) benchmark::DoNotOptimize(crowd.SetDestination(h, RandomSpot(rng, *mesh)));
}
BENCHMARK(BM_SetDestination)->Unit(benchmark::kMicrosecond);

// The same walk through the components: a whole frame of a world whose only
// work is 100 agents (transforms read and written, crowd stepped).
void BM_WorldFrame(benchmark::State& state) {
    World world;
    auto& floor = GameObject::Create("Floor");
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<NavMeshModifier>().size = Vector3(40, 1, 30);
    auto& desk = GameObject::Create("Desk");
    desk.transform().SetPosition(Vector3(0, 1, -8));
    auto& m = desk.AddComponent<NavMeshModifier>();
    m.area = NavMeshArea::Obstacle;
    m.size = Vector3(16, 2, 2);
    auto& surface = GameObject::Create("Navigation").AddComponent<NavMeshSurface>();
    std::mt19937 rng(11);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        auto& go = GameObject::Create("Agent");
        go.transform().SetPosition(RandomSpot(rng, *surface.mesh()));
        auto& agent = go.AddComponent<NavMeshAgent>();
        agent.speed = 4.0f;
        agent.SetDestination(RandomSpot(rng, *surface.mesh()));
        agents.push_back(&agent);
    }
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        state.PauseTiming();
        for (auto* a : agents)
            if (!a->hasPath()) a->SetDestination(RandomSpot(rng, *surface.mesh()));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

void BM_BakeShopFloor(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ShopFloor());
}
BENCHMARK(BM_BakeShopFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
