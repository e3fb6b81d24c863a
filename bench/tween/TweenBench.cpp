// 2,000 running move tweens plus 500 sequences, advanced once per frame, the
// load of a busy level, beside a plain loop that evaluates the same eases and
// writes the same transforms.
#include "bench/support/InTurns.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::TransformTweens;
using engine::Vector3;

constexpr int kMoves = 2000;
constexpr int kSequences = 500;
constexpr float kDt = 1.0f / 60.0f;

// Sequence timing: a pause, then a scale there and back joined by a rise.
constexpr float kPause = 0.2f, kHalf = 0.5f, kLength = kPause + 2 * kHalf;

// The remainder spreads the durations over seven steps from 1.0 to 1.6 seconds, so the moves do
// not all turn round in the same frame. Number 9 gives 9 % 7 = 2 and so 1.2 seconds. PlainLoop
// calls this too, which keeps both sides on the same curves.
float MoveDuration(int i) { return 1.0f + (i % 7) * 0.1f; }

// The world is initialised before the constructor body runs, which matters because
// GameObject::Create is called there without being handed a world. The same objects serve both
// sides: Frame lets the tweens write them, PlainLoop writes them through the stored pointers.
struct Load {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::vector<engine::Transform*> movers, badges;
    float clock = 0.0f;  // for the plain loop

    Load() {
        engine::Tweens::SetCapacity(kMoves, kSequences);
        for (int i = 0; i < kMoves; ++i) {
            auto& go = engine::GameObject::Create("Cargo");
            go.transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
            TransformTweens::Move(go.transform(), {static_cast<float>(i), 5.0f, 3.0f}, MoveDuration(i))
                .SetLoops(-1, engine::LoopType::Yoyo);
            movers.push_back(&go.transform());
        }
        for (int i = 0; i < kSequences; ++i) {
            auto& go = engine::GameObject::Create("Badge");
            // The scale runs two passes of 0.5 s after the 0.2 s pause, and the joined rise starts
            // together with it and ends half way. One round therefore lasts 1.2 s, which is
            // kLength; PlainLoop depends on that sum.
            engine::Tweens::NewSequence()
                .AppendInterval(kPause)
                .Append(TransformTweens::Scale(go.transform(), 1.1f, kHalf).SetLoops(2, engine::LoopType::Yoyo))
                .Join(TransformTweens::LocalMoveY(go.transform(), 1.0f, kHalf))
                .SetLoops(-1, engine::LoopType::Restart);
            badges.push_back(&go.transform());
        }
    }

    // The step is fixed rather than measured, so the animation advances equally however long a
    // frame really takes.
    void Frame() { world->GetSystem<engine::TweenSystem>().manager().Update(kDt, kDt); }

    // The same curves by hand: the library's default ease, yoyo moves,
    // restarting sequences.
    void PlainLoop() {
        clock += kDt;
        const engine::Ease ease = engine::Eases::kLibraryDefault;
        for (int i = 0; i < kMoves; ++i) {
            // The whole part counts finished passes and the rest is progress within this one; odd
            // passes run backwards. With a duration of 1.0 and the clock at 1.25, whole is 1 and p
            // turns from 0.25 into 0.75.
            float cycle = clock / MoveDuration(i);
            float whole = std::floor(cycle);
            float p = cycle - whole;
            if (static_cast<int>(whole) % 2 == 1) p = 1.0f - p;
            float e = engine::Eases::Evaluate(ease, p);
            float x = static_cast<float>(i);
            movers[i]->SetPosition(Vector3(x, 0, 0) + (Vector3(x, 5, 3) - Vector3(x, 0, 0)) * e);
        }
        // Negative values mean the pause is still running, and the badges are then left untouched.
        float local = std::fmod(clock, kLength) - kPause;
        if (local < 0.0f) return;
        // At local 0.7 the remainder is 0.2, so scaleP is 0.4 and, on the way back, 0.6; the rise
        // is already held at 1.
        float scaleP = std::fmod(local, kHalf) / kHalf;
        if (local >= kHalf) scaleP = 1.0f - scaleP;
        float scale = 1.0f + 0.1f * engine::Eases::Evaluate(ease, scaleP);
        float rise = engine::Eases::Evaluate(ease, std::min(local / kHalf, 1.0f));
        for (engine::Transform* t : badges) {
            t->SetLocalScale(Vector3(scale));
            // Only the height is animated, so the position is read back first to keep x and z.
            Vector3 p = t->localPosition();
            p.y = rise;
            t->SetLocalPosition(p);
        }
    }
};

void BM_MoveTweensAndSequences(benchmark::State& state) {
    Load load;
    for (auto _ : state) load.Frame();
    // A sequence counts as one item here, whatever it contains. The rate flag scales the 2,500 by
    // the iterations and divides by time; the invert flag turns that into time per item.
    const double perFrame = kMoves + kSequences;
    // Seconds per tween per frame (shown in ns).
    state.counters["per_tween"] = benchmark::Counter(perFrame, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveTweensAndSequences)->Unit(benchmark::kMicrosecond);

void BM_PlainEaseLoop(benchmark::State& state) {
    Load load;
    for (auto _ : state) load.PlainLoop();
}
BENCHMARK(BM_PlainEaseLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both sides of the ratio share this one load, and each measured call covers 60 frames, one
    // second of animation.
    Load load;
    auto c = bench::InTurns(
        15, [&] { return bench::PerCall(60, [&] { load.Frame(); }); },
        [&] { return bench::PerCall(60, [&] { load.PlainLoop(); }); });
    bench::PrintRatio("2,000 tweens and 500 sequences, one frame (best of 15, in turns)", "tweens",
                      "plain ease loop", c);
    return 0;
}
