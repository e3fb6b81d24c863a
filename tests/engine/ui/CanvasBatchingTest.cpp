/*
 * Draws the same canvas twice off-screen, once with the default render options and once with
 * RenderOptions::AsBefore, and compares the two images byte by byte. SetUp builds four labelled
 * panels. Frame selects the options, steps the world once and returns the pixels. The renderer's
 * counters describe the latest frame, so a test must read them before it calls Frame again.
 */
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

// Rows of plain panels with a label on each (what the shop's panels and
// bubbles are made of), drawn off-screen over a black frame.
class CanvasBatching : public ui_testing::UiTest {
protected:
    void SetUp() override {
        // Turns off Mesa's shader cache on disk. This has to happen before Display::Create makes
        // the GL context.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        DisplayOptions o;
        o.mode = DisplayMode::Offscreen;
        o.width = 320;
        o.height = 480;
        // The display comes before the base SetUp, so the world is built with graphics already
        // there.
        display = Display::Create(o);
        UiTest::SetUp();
        Screen::Set(320, 480, 160);
        world.world().GetSystem<RenderSystem>();  // clears the frame (no camera: black) before the canvas
        for (int i = 0; i < 4; ++i) {
            // Centres lie 110 apart and panels are 90 high, which leaves gaps of 20 and no overlap
            // between rows.
            GameObject& panel = Element("Panel", {160.0f, 60.0f + 110.0f * static_cast<float>(i)}, {280, 90});
            panel.AddComponent<Image>().SetColor({0.2f + 0.2f * static_cast<float>(i), 0.5f, 0.8f, 0.9f});
            GameObject& label = world.Create("Label", &panel.transform());
            label.AddComponent<RectTransform>().Stretch();
            auto& text = label.AddComponent<Text>();
            text.fontSize = 28;
            text.SetColor({1, 1, 1, 1});
            text.SetText("Stock " + std::to_string(25 * i) + "%");
        }
    }

    std::vector<uint8_t> Frame(bool asBefore) {
        auto& render = world.world().GetSystem<RenderSystem>();
        render.options = asBefore ? RenderOptions::AsBefore() : RenderOptions();
        world.Step();
        return display->ReadPixels();
    }
    const UIRenderer& renderer() { return world.world().GetSystem<CanvasSystem>().renderer(); }

    std::unique_ptr<Display> display;
};

}  // namespace

TEST_F(CanvasBatching, PlainPanelsAndTheirLabelsAreOneDrawAndLookTheSame) {
    ASSERT_TRUE(display->hasGraphics()) << "no off-screen GL context on this machine";
    std::vector<uint8_t> now = Frame(false);
    // Four panels and four labels fit in one draw when they share a texture; the other options
    // need 4 * 2 = 8.
    EXPECT_EQ(renderer().drawCalls(), 1);
    std::vector<uint8_t> before = Frame(true);
    EXPECT_EQ(renderer().drawCalls(), 8) << "a panel and a label alternate textures";
    EXPECT_EQ(now, before);
}

TEST_F(CanvasBatching, WhatIsWhollyTransparentIsNotSentAndChangesNothing) {
    ASSERT_TRUE(display->hasGraphics()) << "no off-screen GL context on this machine";
    // A faded-out curtain over the whole screen, and a panel half faded.
    GameObject& curtain = Element("Curtain", {160, 240}, {320, 480});
    // Alpha 0 over the whole screen: blending it changes no pixel, so leaving it out must give the
    // same image.
    curtain.AddComponent<Image>().SetColor({0, 0, 0, 0});
    std::vector<uint8_t> now = Frame(false);
    // Saved now because the next frame replaces the counter.
    const long sent = renderer().verticesDrawn();
    std::vector<uint8_t> before = Frame(true);
    EXPECT_EQ(renderer().verticesDrawn(), sent + 6) << "the curtain's two triangles";
    EXPECT_EQ(now, before);
    curtain.GetComponent<Image>()->SetColor({0, 0, 0, 0.5f});
    // Only the vertex count matters here, so the pixels are dropped. At half opacity the curtain's
    // six vertices are sent again.
    Frame(false);
    EXPECT_EQ(renderer().verticesDrawn(), sent + 6) << "shown again once it has any opacity";
}

TEST_F(CanvasBatching, ASpriteBetweenPlainPanelsStillDrawsWithItsOwnTexture) {
    ASSERT_TRUE(display->hasGraphics()) << "no off-screen GL context on this machine";
    // A red and green chequer of four texels; point filtering keeps their edges hard. The texture
    // and the sprite are locals that must last through both frames.
    Texture checker(2, 2);
    checker.filterMode = FilterMode::Point;
    checker.SetPixels({255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255});
    auto sprite = Sprite::Create(&checker, Rect(0, 0, 2, 2));
    // Made last and placed across the two middle panels, so it has to be drawn after them.
    GameObject& icon = Element("Icon", {160, 240}, {100, 100});
    icon.AddComponent<Image>().sprite = Ref<Sprite>(sprite.get());
    std::vector<uint8_t> now = Frame(false);
    EXPECT_EQ(renderer().drawCalls(), 2) << "the panels and labels, then the icon over them";
    EXPECT_EQ(now, Frame(true));
    // The glyphs' atlas keeps its white block whatever text was drawn.
    const auto& atlas = Font::Default()->atlasPixels();
    // The atlas is one row after another, so its width is the stride. Glyphs written over this 3 x
    // 3 corner would spoil the solid colour of panels drawn from it.
    const int w = Font::Default()->atlasWidth();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(atlas[static_cast<size_t>(y * w + x)], 255) << x << "," << y;
}
