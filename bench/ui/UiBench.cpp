// How long the canvas takes for text layout, pointer hit tests and the
// frame's draw list on a screen of a typical shop's size.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

const std::string kParagraph =
    "<color=#40DB42>Reward:</color> <sprite=0> 1.2K and a <wave>long</wave> line of order text that wraps "
    "over several lines of the bubble, as the shop's offers do when the designer writes a whole story.";

void BM_ParseAndLayout(benchmark::State& state) {
    const auto& font = *Font::Default();
    TextLayoutSettings s;
    s.fontSize = 36;
    s.alignment = TextAlignment::Center;
    for (auto _ : state) {
        RichText t = ParseRichText(kParagraph);
        TextLayoutResult r = LayoutText(t, font, {0, 0, 500, 400}, s);
        benchmark::DoNotOptimize(r.quads.data());
    }
}
BENCHMARK(BM_ParseAndLayout);

// A canvas of `n` buttons with labels: a raycast and a full draw list.
struct Scene {
    World world;
    GameObject* canvas = nullptr;
    explicit Scene(int n) {
        Screen::Set(1080, 1920, 400);
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < n; ++i) {
            GameObject& b = GameObject::Create("Button", &canvas->transform());
            auto& rt = b.AddComponent<RectTransform>();
            rt.SetSizeDelta({200, 80});
            rt.SetAnchoredPosition({static_cast<float>(i % 5) * 210 - 420, static_cast<float>(i / 5) * 90 - 900});
            b.AddComponent<Image>();
            b.AddComponent<Button>();
            GameObject& l = GameObject::Create("Label", &b.transform());
            l.AddComponent<RectTransform>().Stretch();
            auto& t = l.AddComponent<Text>();
            t.raycastTarget = false;
            t.fontSize = 30;
            t.SetText("Upgrade " + std::to_string(i));
        }
        world.Step(1.0f / 60.0f);
    }
};

void BM_Raycast(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto& system = scene.world.GetSystem<CanvasSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(system.Raycast({540, 100}));
}
BENCHMARK(BM_Raycast)->Arg(20)->Arg(100);

void BM_DrawList(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto& system = scene.world.GetSystem<CanvasSystem>();
    UIDrawList list;
    for (auto _ : state) {
        system.BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(BM_DrawList)->Arg(20)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
