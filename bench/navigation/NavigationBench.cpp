// The crowd beside DetourCrowd's own update of the same agents on the same
// mesh, in one run and taken in turns:
// - 25 and 100 agents walking about a shop-sized room with a desk and
//   machines in it, each picking a new spot when it gets there;
// - the shop's load: 36 agents (30 customers and 6 workers) sent to the desk
//   and queue points at once, with the frames until the last arrival;
// - the same 100 agents through the components (a whole world frame).
// The last line is the ratio of our crowd to Detour's over the 25 and 100
// agent runs together.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSurface.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 600;
constexpr float kSpeed = 4.0f;
constexpr float kStop = 0.2f;

std::shared_ptr<NavMesh> ShopFloor() {
    NavMeshSource src;
    src.AddFloor(-20, -15, 20, 15);
    src.AddObstacle(Vector3(0, 1, -9), Vector3(8, 1, 1));  // front desk
    for (int i = 0; i < 4; ++i) src.AddObstacle(Vector3(-12.0f + i * 8.0f, 1, 12), Vector3(1.5f, 1, 1.5f));  // machines
    src.AddObstacle(Vector3(-16, 1, -2), Vector3(1, 1, 5));  // shelves
    src.AddObstacle(Vector3(16, 1, -2), Vector3(1, 1, 5));
    return NavMeshBuilder::Build(src, {});
}

// One mesh for both sides.
const std::shared_ptr<NavMesh>& SharedMesh() {
    static std::shared_ptr<NavMesh> mesh = ShopFloor();
    return mesh;
}
const NavMesh& Mesh() { return *SharedMesh(); }

Vector3 RandomSpot(std::mt19937& rng) {
    std::uniform_real_distribution<float> x(-19, 19), z(-14, 14);
    Vector3 p;
    while (!SharedMesh()->SamplePosition(Vector3(x(rng), 0, z(rng)), p)) {
    }
    return p;
}

// The desk's six points, four rows of six queue points behind them, and six
// points along the machines where the workers go.
std::vector<Vector3> DeskPoints() {
    std::vector<Vector3> points;
    for (int i = 0; i < 6; ++i) points.emplace_back(-3.75f + 1.5f * i, 0.0f, -7.0f);
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 6; ++i) points.emplace_back(-7.5f + 3.0f * i, 0.0f, -4.5f + 2.5f * row);
    for (int i = 0; i < 6; ++i) points.emplace_back(-13.0f + 5.0f * i, 0.0f, 9.0f);
    return points;
}

Vector3 DoorSpot(int i) {
    return Vector3(-6.0f + 1.2f * static_cast<float>(i % 10), 0.0f, 4.0f + 1.2f * static_cast<float>(i / 10));
}

NavAgentParams Walker(int i) {
    NavAgentParams p;
    p.speed = kSpeed;
    p.stoppingDistance = kStop;
    p.avoidancePriority = 45 + 5 * (i % 2);  // workers and customers, as in the shop
    return p;
}

// DetourCrowd on its own, set up as NavCrowd sets it up: the same filter,
// avoidance settings and agent parameters, every agent avoiding and keeping
// apart, paths through Detour's own request queue.
class PlainCrowd {
public:
    explicit PlainCrowd(int maxAgents) : _crowd(dtAllocCrowd()) {
        _crowd->init(maxAgents, 1.0f, Mesh().detourMesh());
        NavCrowd::SetUpDetourCrowd(*_crowd);
    }
    ~PlainCrowd() { dtFreeCrowd(_crowd); }
    PlainCrowd(const PlainCrowd&) = delete;
    PlainCrowd& operator=(const PlainCrowd&) = delete;

    int Add(const Vector3& at, const NavAgentParams& a) {
        dtCrowdAgentParams p{};
        p.radius = a.radius;
        p.height = a.height;
        p.maxAcceleration = a.acceleration;
        p.maxSpeed = a.speed;
        p.collisionQueryRange = a.radius * 8.0f;
        p.pathOptimizationRange = a.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        int index = _crowd->addAgent(&at.x, &p);
        _targets.resize(std::max<size_t>(_targets.size(), static_cast<size_t>(index + 1)));
        return index;
    }
    void SetTarget(int agent, const Vector3& target) {
        float nearest[3];
        dtPolyRef ref = 0;
        const Vector3& extents = Mesh().searchExtents();
        Mesh().query()->findNearestPoly(&target.x, &extents.x, &Mesh().filter(), &ref, nearest);
        _crowd->requestMoveTarget(agent, ref, nearest);
        _targets[static_cast<size_t>(agent)] = Vector3(nearest[0], nearest[1], nearest[2]);
    }
    // Detour has no arrival of its own: within the stopping distance counts.
    bool There(int agent) const {
        const float* p = _crowd->getAgent(agent)->npos;
        const Vector3& t = _targets[static_cast<size_t>(agent)];
        return std::hypot(p[0] - t.x, p[2] - t.z) <= kStop;
    }
    void Update() { _crowd->update(kDt, nullptr); }

private:
    dtCrowd* _crowd;
    std::vector<Vector3> _targets;
};

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Seconds for kFrames frames of `count` agents wandering.
double WanderOurs(int count) {
    NavCrowd crowd(SharedMesh(), 256);
    std::mt19937 rng(7);
    std::vector<NavAgentHandle> agents;
    for (int i = 0; i < count; ++i) {
        agents.push_back(crowd.Add(RandomSpot(rng), Walker(i)));
        crowd.SetDestination(agents.back(), RandomSpot(rng));
    }
    auto start = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        crowd.Update(kDt);
        for (auto h : agents)
            if (!crowd.HasPath(h)) crowd.SetDestination(h, RandomSpot(rng));
    }
    return Since(start);
}

double WanderDetour(int count) {
    PlainCrowd crowd(256);
    std::mt19937 rng(7);
    std::vector<int> agents;
    for (int i = 0; i < count; ++i) {
        agents.push_back(crowd.Add(RandomSpot(rng), Walker(i)));
        crowd.SetTarget(agents.back(), RandomSpot(rng));
    }
    auto start = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        crowd.Update();
        for (int a : agents)
            if (crowd.There(a)) crowd.SetTarget(a, RandomSpot(rng));
    }
    return Since(start);
}

// The shop's load: seconds for kFrames frames; `lastArrival` gets the frame
// the last agent got there (-1: not within the run).
double DeskOurs(int* lastArrival) {
    const auto points = DeskPoints();
    NavCrowd crowd(SharedMesh(), 64);
    std::vector<NavAgentHandle> agents;
    for (size_t i = 0; i < points.size(); ++i) {
        agents.push_back(crowd.Add(DoorSpot(static_cast<int>(i)), Walker(static_cast<int>(i))));
        crowd.SetDestination(agents.back(), points[i]);
    }
    *lastArrival = -1;
    auto start = Clock::now();
    for (int frame = 1; frame <= kFrames; ++frame) {
        crowd.Update(kDt);
        if (*lastArrival < 0 && std::none_of(agents.begin(), agents.end(), [&](auto h) { return crowd.HasPath(h); }))
            *lastArrival = frame;
    }
    return Since(start);
}

double DeskDetour(int* lastArrival) {
    const auto points = DeskPoints();
    PlainCrowd crowd(64);
    std::vector<int> agents;
    for (size_t i = 0; i < points.size(); ++i) {
        agents.push_back(crowd.Add(DoorSpot(static_cast<int>(i)), Walker(static_cast<int>(i))));
        crowd.SetTarget(agents.back(), points[i]);
    }
    *lastArrival = -1;
    auto start = Clock::now();
    for (int frame = 1; frame <= kFrames; ++frame) {
        crowd.Update();
        if (*lastArrival < 0 && std::all_of(agents.begin(), agents.end(), [&](int a) { return crowd.There(a); }))
            *lastArrival = frame;
    }
    return Since(start);
}

// 100 agents through the components: a whole frame of a world whose only
// work is walking (transforms read and written, the crowd stepped).
double WorldOurs() {
    World world;
    auto& floor = GameObject::Create("Floor");
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<NavMeshModifier>().size = Vector3(40, 1, 30);
    auto& desk = GameObject::Create("Desk");
    desk.transform().SetPosition(Vector3(0, 1, -9));
    auto& m = desk.AddComponent<NavMeshModifier>();
    m.area = NavMeshArea::Obstacle;
    m.size = Vector3(16, 2, 2);
    GameObject::Create("Navigation").AddComponent<NavMeshSurface>();
    std::mt19937 rng(11);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        auto& go = GameObject::Create("Agent");
        go.transform().SetPosition(RandomSpot(rng));
        auto& agent = go.AddComponent<NavMeshAgent>();
        agent.speed = kSpeed;
        agent.stoppingDistance = kStop;
        agent.SetDestination(RandomSpot(rng));
        agents.push_back(&agent);
    }
    auto start = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        world.Step(kDt);
        for (auto* a : agents)
            if (!a->hasPath()) a->SetDestination(RandomSpot(rng));
    }
    return Since(start);
}

void BM_Wander(benchmark::State& state, bool ours) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) state.SetIterationTime((ours ? WanderOurs : WanderDetour)(count) / kFrames);
    state.counters["agents"] = count;
}

void BM_Desk(benchmark::State& state, bool ours) {
    int last = -1;
    for (auto _ : state) state.SetIterationTime((ours ? DeskOurs : DeskDetour)(&last) / kFrames);
    state.counters["last_arrival_frame"] = last;
}

void BM_World(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(WorldOurs() / kFrames);
}

// Best of five runs taken in turns, so that other work on the machine weighs
// on both sides alike.
template <class Ours, class Theirs>
std::pair<double, double> InTurns(Ours ours, Theirs theirs) {
    double a = 1e9, b = 1e9;
    for (int round = 0; round < 5; ++round) {
        a = std::min(a, ours());
        b = std::min(b, theirs());
    }
    return {a, b};
}

void PrintRatio(const std::string& what, double ours, double theirs, const char* yardstick) {
    std::printf("%s: NavCrowd %.3f ms a frame, %s %.3f ms, ratio %.2f\n", what.c_str(), ours * 1000.0 / kFrames,
                yardstick, theirs * 1000.0 / kFrames, ours / theirs);
}

std::string Arrival(int frame) {
    return frame < 0 ? "not within " + std::to_string(kFrames) + " frames" : "frame " + std::to_string(frame);
}

}  // namespace

int main(int argc, char** argv) {
    for (bool ours : {true, false}) {
        const char* side = ours ? "NavCrowd" : "DetourCrowd";
        benchmark::RegisterBenchmark((std::string("BM_Wander/") + side).c_str(), BM_Wander, ours)
            ->Arg(25)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
        benchmark::RegisterBenchmark((std::string("BM_Desk36/") + side).c_str(), BM_Desk, ours)
            ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
    }
    benchmark::RegisterBenchmark("BM_World100/components", BM_World)
        ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    int oursLast = -1, theirsLast = -1;
    auto [deskOurs, deskTheirs] = InTurns([&] { return DeskOurs(&oursLast); }, [&] { return DeskDetour(&theirsLast); });
    PrintRatio("36 agents to the desk", deskOurs, deskTheirs, "DetourCrowd");
    std::printf("36 agents to the desk: the last arrival at %s with NavCrowd; DetourCrowd's all within %.1f at %s\n",
                Arrival(oursLast).c_str(), kStop, Arrival(theirsLast).c_str());
    auto [world, worldTheirs] = InTurns(WorldOurs, [] { return WanderDetour(100); });
    PrintRatio("100 agents through the components (a world frame)", world, worldTheirs,
               "DetourCrowd on its own with 100");
    double oursTotal = 0.0, theirsTotal = 0.0;
    for (int count : {25, 100}) {
        auto [ours, theirs] = InTurns([count] { return WanderOurs(count); }, [count] { return WanderDetour(count); });
        PrintRatio(std::to_string(count) + " agents", ours, theirs, "DetourCrowd");
        oursTotal += ours;
        theirsTotal += theirs;
    }
    std::printf("ratio %.2f\n", oursTotal / theirsTotal);
    return 0;
}
