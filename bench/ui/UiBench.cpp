// How long the canvas takes for text layout, pointer hit tests and the
// frame's draw list on a screen of a typical shop's size, each beside a plain
// loop doing the bare work: the same glyph metrics summed along the line, the
// same rectangles tested one by one, the same quads written into a list.
#include "bench/support/InTurns.h"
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

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kButtons = 100;

const std::string kParagraph =
    "<color=#40DB42>Reward:</color> <sprite=0> 1.2K and a <wave>long</wave> line of order text that wraps "
    "over several lines of the bubble, as the shop's offers do when the designer writes a whole story.";

// Parsing is inside the measured work on purpose of the comparison: each call starts from the
// marked-up string and ends with finished quads.
void ParseAndLayout(const Font& font) {
    TextLayoutSettings s;
    s.fontSize = 36;
    s.alignment = TextAlignment::Center;
    RichText t = ParseRichText(kParagraph);
    TextLayoutResult r = LayoutText(t, font, {0, 0, 500, 400}, s);
    benchmark::DoNotOptimize(r.quads.data());
}

// The yardstick of layout: the characters without markup, their advances and
// kerning from the same font, a greedy wrap at the same width.
struct PlainLine {
    // Decoded once, when the object is built, so that Layout measures only the walk over the
    // characters.
    std::u32string text = DecodeUtf8(ParseRichText(kParagraph).PlainText());
    std::vector<Vector2> pens;
    void Layout(const Font& font) {
        // Clearing a vector keeps its storage, so repeated runs do not pay for growing it again.
        pens.clear();
        float x = 0.0f, y = 0.0f, line = font.LineHeight(36.0f);
        char32_t last = 0;
        for (char32_t c : text) {
            GlyphMetrics m = font.Metrics(c, 36.0f);
            if (last) x += font.Kerning(last, c, 36.0f);
            // The wrap comes after kerning and before the pen is stored, so the character that
            // does not fit opens the new line. At x = 490 an advance of 20 would reach 510, past
            // 500, so the pen goes to 0 and y drops by one line height. Breaks fall between any
            // two characters, not only at spaces.
            if (x + m.advance > 500.0f) x = 0.0f, y -= line;
            pens.push_back({x, y});
            x += m.advance;
            last = c;
        }
        benchmark::DoNotOptimize(pens.data());
    }
};

void BM_ParseAndLayout(benchmark::State& state) {
    // The font is fetched before the timed loop, so looking it up is not part of the result.
    const auto& font = *Font::Default();
    for (auto _ : state) ParseAndLayout(font);
}
BENCHMARK(BM_ParseAndLayout);

void BM_PlainGlyphLoop(benchmark::State& state) {
    const auto& font = *Font::Default();
    PlainLine plain;
    for (auto _ : state) plain.Layout(font);
}
BENCHMARK(BM_PlainGlyphLoop);

// A canvas of `n` buttons with labels.
struct Buttons {
    std::unique_ptr<World> world = std::make_unique<World>();
    GameObject* canvas = nullptr;
    std::vector<Rect> buttonRects;  // screen rectangles, for the plain hit test
    UIDrawList list, plainList;
    // Builds the scene and also everything the plain loops read: the buttons' rectangles and a
    // first filled draw list. The benchmarks construct it before their timed loop.
    explicit Buttons(int n) {
        Screen::Set(1080, 1920, 400);
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        std::vector<RectTransform*> buttons;
        for (int i = 0; i < n; ++i) {
            GameObject& b = GameObject::Create("Button", &canvas->transform());
            auto& rt = b.AddComponent<RectTransform>();
            rt.SetSizeDelta({200, 80});
            // Five columns 210 apart, from -420 to 420, and rows 90 apart going up from -900.
            // Button 7 is in column 2 of row 1 and lands at (0, -810). A size of 200 by 80 leaves
            // a gap of 10 both ways, so the buttons do not overlap.
            rt.SetAnchoredPosition({static_cast<float>(i % 5) * 210 - 420, static_cast<float>(i / 5) * 90 - 900});
            b.AddComponent<Image>();
            b.AddComponent<Button>();
            GameObject& l = GameObject::Create("Label", &b.transform());
            l.AddComponent<RectTransform>().Stretch();
            auto& t = l.AddComponent<Text>();
            // The label covers its whole button, so it is taken out of pointer tests.
            t.raycastTarget = false;
            t.fontSize = 30;
            t.SetText("Upgrade " + std::to_string(i));
            buttons.push_back(&rt);
        }
        world->Step(1.0f / 60.0f);
        for (RectTransform* rt : buttons) {
            Vector3 c[4];
            rt->GetWorldCorners(c);
            // Corners 0 and 2 lie diagonally opposite, which is enough to describe an upright
            // rectangle.
            buttonRects.push_back(Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y));
        }
        // PlainDrawList copies out of this list, and its benchmark does not call DrawList first;
        // without this line it would have nothing to copy.
        system().BuildDrawList(list);
    }
    CanvasSystem& system() { return world->GetSystem<CanvasSystem>(); }

    void Raycast() { benchmark::DoNotOptimize(system().Raycast({540, 100})); }
    // The topmost rectangle under the point: the last drawn is on top.
    void PlainRaycast() {
        int hit = -1;
        // The index is compared and then lowered, so 100 rectangles are visited from 99 down to 0.
        // With no rectangles the body does not run and hit stays -1.
        for (int i = static_cast<int>(buttonRects.size()); i-- > 0;)
            if (buttonRects[i].Contains({540, 100})) {
                hit = i;
                break;
            }
        benchmark::DoNotOptimize(hit);
    }
    // Rebuilds into the same member each time, so the list object is reused between calls.
    void DrawList() {
        system().BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // The same quads copied into a list, four corners at a time.
    void PlainDrawList() {
        plainList.Clear();
        // Writing the test as v + 3 < size avoids subtracting from an unsigned size, which would
        // wrap round for an empty list. Eight vertices give the starts 0 and 4; an incomplete
        // group at the end would be left out.
        for (size_t v = 0; v + 3 < list.vertices.size(); v += 4) {
            Vector3 corners[4];
            Vector2 uvs[4];
            Color colors[4];
            for (int k = 0; k < 4; ++k) {
                corners[k] = list.vertices[v + k].position;
                uvs[k] = list.vertices[v + k].uv;
                colors[k] = list.vertices[v + k].color;
            }
            plainList.AddQuad(corners, uvs, colors);
        }
        benchmark::DoNotOptimize(plainList.vertices.data());
    }
};

void BM_Raycast(benchmark::State& state) {
    // The argument is the number of buttons, run once with 20 and once with 100 to show how the
    // cost grows with the screen.
    Buttons scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Raycast();
}
BENCHMARK(BM_Raycast)->Arg(20)->Arg(kButtons);

void BM_PlainRectTest(benchmark::State& state) {
    Buttons scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.PlainRaycast();
}
BENCHMARK(BM_PlainRectTest)->Arg(20)->Arg(kButtons);

void BM_DrawList(benchmark::State& state) {
    Buttons scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.DrawList();
    // Reported beside the time so that the cost can be related to the amount of geometry; it is
    // read after the loop, from the last list built.
    state.counters["quads"] = static_cast<double>(scene.list.quadCount());
}
BENCHMARK(BM_DrawList)->Arg(20)->Arg(kButtons);

void BM_PlainQuadCopy(benchmark::State& state) {
    Buttons scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.PlainDrawList();
}
BENCHMARK(BM_PlainQuadCopy)->Arg(20)->Arg(kButtons);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& font = *Font::Default();
    PlainLine plain;
    // Both sides make the same number of calls per measurement, or the ratio would not compare
    // like with like. The counts differ between the three comparisons, 2,000, 20,000 and 500, but
    // not within one.
    auto layout = bench::InTurns(
        15, [&] { return bench::PerCall(2000, [&] { ParseAndLayout(font); }); },
        [&] { return bench::PerCall(2000, [&] { plain.Layout(font); }); });
    bench::PrintRatio("parse and lay out a paragraph (best of 15, in turns)", "rich text", "plain glyph loop", layout);
    // One scene serves the hit test and the draw list. DrawList refills the list that
    // PlainDrawList reads, so both handle the same quads.
    Buttons scene(kButtons);
    auto hit = bench::InTurns(
        15, [&] { return bench::PerCall(20000, [&] { scene.Raycast(); }); },
        [&] { return bench::PerCall(20000, [&] { scene.PlainRaycast(); }); });
    bench::PrintRatio("pointer hit test over 100 buttons (best of 15, in turns)", "canvas raycast",
                      "plain rectangle test", hit);
    auto draw = bench::InTurns(
        15, [&] { return bench::PerCall(500, [&] { scene.DrawList(); }); },
        [&] { return bench::PerCall(500, [&] { scene.PlainDrawList(); }); });
    bench::PrintRatio("draw list of 100 labelled buttons (best of 15, in turns)", "canvas draw list",
                      "plain quad copy", draw);
    return 0;
}
