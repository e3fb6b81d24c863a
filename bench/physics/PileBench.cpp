// A pile of 500 cargo bodies (boxes and spheres) falling into a bin, stepped
// 300 times: once through our engine layer (objects, components, the fixed
// step with its callbacks) and once as the same bodies in plain Bullet. The
// engine layer should cost at most 1.2 times plain Bullet.
#include "bench/support/InTurns.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kBodies = 500;
constexpr int kSteps = 300;
constexpr float kDt = 0.02f;

struct Piece {
    engine::Vector3 position;
    bool box;
};

// Bin walls (centre, half extents) and the cargo's starting places.
struct Layout {
    std::vector<std::pair<engine::Vector3, engine::Vector3>> walls{
        {{0, -0.5f, 0}, {5, 0.5f, 5}},   {{-4.5f, 3, 0}, {0.5f, 3, 5}}, {{4.5f, 3, 0}, {0.5f, 3, 5}},
        {{0, 3, -4.5f}, {5, 3, 0.5f}}, {{0, 3, 4.5f}, {5, 3, 0.5f}}};
    std::vector<Piece> pieces;
    Layout() {
        for (int i = 0; i < kBodies; ++i) {
            int x = i % 10, z = (i / 10) % 10, y = i / 100;
            pieces.push_back({{-2.7f + x * 0.6f, 2.0f + y * 0.7f, -2.7f + z * 0.6f}, i % 2 == 0});
        }
    }
};

const Layout& TheLayout() {
    static Layout layout;
    return layout;
}


// One run through the engine layer; returns the seconds of the 300 steps.
double RunEngineOnce() {
    const Layout& layout = TheLayout();
    auto world = std::make_unique<engine::World>();
    for (auto& [centre, half] : layout.walls) {
        auto& wall = engine::GameObject::Create("Wall");
        wall.transform().SetPosition(centre);
        wall.AddComponent<engine::BoxCollider>().SetSize(half * 2.0f);
    }
    for (const Piece& p : layout.pieces) {
        auto& cargo = engine::GameObject::Create("Cargo");
        cargo.transform().SetPosition(p.position);
        if (p.box) cargo.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.5f));
        else cargo.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
        // The same physics as the plain Bullet bodies: no angular drag and
        // no spin cap (our defaults, 0.05 and 7 rad/s, change how the pile
        // settles and so how much work Bullet does).
        auto& body = cargo.AddComponent<engine::Rigidbody>();
        body.SetAngularDrag(0.0f);
        body.SetMaxAngularVelocity(1000.0f);
    }
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) world->Step(kDt);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EngineLayer(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(RunEngineOnce());
}
BENCHMARK(BM_EngineLayer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The same bodies in plain Bullet; returns the seconds of the 300 steps.
double RunRawOnce() {
    const Layout& layout = TheLayout();
    {
        auto config = std::make_unique<btDefaultCollisionConfiguration>();
        auto dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        auto broadphase = std::make_unique<btDbvtBroadphase>();
        auto solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        auto world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                               config.get());
        world->setGravity(btVector3(0, -9.81f, 0));
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        auto add = [&](btCollisionShape* shape, const engine::Vector3& at, float mass) {
            shapes.emplace_back(shape);
            btVector3 inertia(0, 0, 0);
            if (mass > 0) shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
            // Bullet multiplies the two frictions; ours averages 0.6 and 0.6.
            // The same surfaces therefore need sqrt(0.6) each here.
            info.m_friction = std::sqrt(0.6f);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setSleepingThresholds(0.2f, 0.25f);
            world->addRigidBody(bodies.back().get());
        };
        for (auto& [centre, half] : layout.walls) add(new btBoxShape(btVector3(half.x, half.y, half.z)), centre, 0.0f);
        for (const Piece& p : layout.pieces)
            add(p.box ? static_cast<btCollisionShape*>(new btBoxShape(btVector3(0.25f, 0.25f, 0.25f)))
                      : new btSphereShape(0.25f),
                p.position, 1.0f);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) world->stepSimulation(kDt, 0, kDt);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (auto& b : bodies) world->removeRigidBody(b.get());
        return seconds;
    }
}

void BM_RawBullet(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(RunRawOnce());
}
BENCHMARK(BM_RawBullet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The ratio from runs taken in turns, best of each: other work on the
    // machine then weighs on both sides alike.
    auto c = bench::InTurns(5, RunEngineOnce, RunRawOnce);
    bench::PrintRatio("500 bodies, 300 steps (best of 5, in turns; target <= 1.20)", "engine layer", "raw Bullet", c);
    return 0;
}
