// 2,000 running move tweens plus 500 sequences, advanced once per iteration,
// the load of a busy level. Target: under 150 ns per tween per frame.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

using engine::TransformTweens;

void BM_MoveTweensAndSequences(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    const int sequences = static_cast<int>(state.range(1));
    engine::World world;
    engine::Tweens::SetCapacity(2000, 500);
    for (int i = 0; i < moves; ++i) {
        auto& go = engine::GameObject::Create("Cargo");
        go.transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        TransformTweens::Move(go.transform(), {static_cast<float>(i), 5.0f, 3.0f}, 1.0f + (i % 7) * 0.1f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < sequences; ++i) {
        auto& go = engine::GameObject::Create("Badge");
        auto seq = engine::Tweens::NewSequence();
        seq.AppendInterval(0.2f)
            .Append(TransformTweens::Scale(go.transform(), 1.1f, 0.5f).SetLoops(2, engine::LoopType::Yoyo))
            .Join(TransformTweens::LocalMoveY(go.transform(), 1.0f, 0.5f))
            .SetLoops(-1, engine::LoopType::Restart);
    }
    engine::TweenManager& manager = world.GetSystem<engine::TweenSystem>().manager();
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) manager.Update(dt, dt);
    const double perFrame = static_cast<double>(moves + sequences);
    state.counters["tweens"] = perFrame;
    // Seconds per tween per frame (shown in ns).
    state.counters["per_tween"] = benchmark::Counter(perFrame, benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveTweensAndSequences)->Args({2000, 500})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
