/*
 * Drives the renderer, sprite batch, pointer mapping and debug shapes directly, without cameras or
 * game objects. A drawing test makes an off-screen display, begins a frame, lets the renderer
 * clear and draw between its own Begin and End, and reads the pixels back. Other tests use a
 * display without graphics or plain arithmetic. Images are read with rows from the top, while
 * sprites and pointer positions count y from the bottom, so many checks convert between the two.
 */
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Display.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteBatch.h"

#include "tests/support/LogCapture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// The variable has to be set before the display is created, because Mesa reads it while starting
// up. The display may come back without graphics, so callers check hasGraphics first.
std::unique_ptr<Display> MakeOffscreen(int w = 64, int h = 96) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    DisplayOptions o;
    o.mode = DisplayMode::Offscreen;
    o.width = w;
    o.height = h;
    return Display::Create(o);
}

struct Pixel {
    int r, g, b;
};
Pixel At(const std::vector<uint8_t>& px, int w, int x, int yFromTop) {
    size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

// The view matrix is the inverse of the camera's placement, hence the negated position: a camera
// at z = -3 sees the origin 3 units ahead. No rotation is included, so the view is always along
// +z.
ViewSettings CameraAt(const Display& d, Vector3 position, Color background) {
    ViewSettings v;
    v.worldToCamera = glm::translate(Matrix4x4(1.0f), -position);  // looking along +z
    v.projection = FrameRenderer::Perspective(60.0f, float(d.width()) / float(d.height()), 0.1f, 100.0f);
    v.cameraPosition = position;
    v.viewport = {0, 0, float(d.width()), float(d.height())};
    v.background = background;
    return v;
}

}  // namespace

TEST(OffscreenFrame, RedCubeInFrontOfTheCameraShowsRedInTheMiddleAndClearColourInTheCorners) {
    testing_support::LogCapture log;
    auto display = MakeOffscreen();
    ASSERT_TRUE(display->hasGraphics()) << "no off-screen GL context on this machine";
    Material red("Lit");
    red.SetColor(Color(1, 0, 0, 1));
    FrameRenderer renderer;
    display->BeginFrame();
    LightSettings light;
    light.direction = {0, 0, 1};  // from behind the camera, onto the face it sees
    renderer.Begin(CameraAt(*display, {0, 0, -3}, Color(0, 0, 1, 1)), light);
    renderer.DrawMesh(Mesh::Primitive(PrimitiveType::Cube), 0, &red, Matrix4x4(1.0f));
    renderer.End();
    display->EndFrame();
    auto px = display->ReadPixels();
    // Four bytes for each pixel of the 64 by 96 frame.
    ASSERT_EQ(px.size(), size_t(64 * 96 * 4));
    Pixel c = At(px, 64, 32, 48);
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 30);
    EXPECT_LT(c.b, 30);
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 95}, {63, 95}}) {
        Pixel k = At(px, 64, x, y);
        EXPECT_EQ(k.r, 0) << x << "," << y;
        EXPECT_EQ(k.b, 255) << x << "," << y;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(OffscreenFrame, CubeBehindTheCameraIsNotDrawn) {
    auto display = MakeOffscreen();
    ASSERT_TRUE(display->hasGraphics());
    Material red("Unlit");
    red.SetColor(Color(1, 0, 0, 1));
    FrameRenderer renderer;
    display->BeginFrame();
    // The camera stands at z = 3 and looks away from the cube, which must leave the centre at the
    // black background.
    renderer.Begin(CameraAt(*display, {0, 0, 3}, Color(0, 0, 0, 1)), LightSettings());
    renderer.DrawMesh(Mesh::Primitive(PrimitiveType::Cube), 0, &red, Matrix4x4(1.0f));
    renderer.End();
    auto px = display->ReadPixels();
    EXPECT_EQ(At(px, 64, 32, 48).r, 0);
}

TEST(OffscreenFrame, SpriteBatchDrawsScreenRectanglesFromTheBottomLeft) {
    auto display = MakeOffscreen();
    ASSERT_TRUE(display->hasGraphics());
    FrameRenderer renderer;
    display->BeginFrame();
    // The empty pass clears the frame to black, so the sprites below blend over a known colour.
    renderer.Begin(CameraAt(*display, {0, 0, -3}, Color(0, 0, 0, 1)), LightSettings());
    renderer.End();
    SpriteBatch batch;
    batch.Begin(display->width(), display->height());
    batch.DrawRect(nullptr, {0, 0, 32, 48}, {0, 0, 1, 1}, Color(0, 1, 0, 1));        // lower-left quarter
    batch.DrawRect(nullptr, {0, 0, 16, 24}, {0, 0, 1, 1}, Color(1, 0, 0, 0.5f));    // half-transparent over it
    batch.PushClipRect({40, 60, 10, 10});
    batch.DrawRect(nullptr, {0, 0, 64, 96}, {0, 0, 1, 1}, Color(1, 1, 1, 1));       // clipped to a small box
    batch.PopClipRect();
    batch.End();
    // The first two rectangles share texture and clip state and go out in one call; the clipped
    // one needs a second.
    EXPECT_EQ(batch.drawCalls(), 2);  // clip change splits the batch
    auto px = display->ReadPixels();
    // Row 60 from the top is about 36 from the bottom, inside the green 48. At x = 24 it is right
    // of the red rectangle, which ends at 16.
    Pixel green = At(px, 64, 24, 60);   // y from the top: 60 is in the lower part
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.r, 0);
    // About 6 above the bottom, where both overlap: half of red 255 plus half of green 255 gives
    // about 128 and 127.
    Pixel mixed = At(px, 64, 4, 90);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.g, 127, 2);
    Pixel top = At(px, 64, 24, 10);
    EXPECT_EQ(top.g, 0);
    // Row 31 from the top is about 65 from the bottom, inside the clip box of 60 to 70, and x = 45
    // lies between 40 and 50. The last check, at x = 30, is outside it.
    Pixel clipped = At(px, 64, 45, 96 - 65);
    EXPECT_EQ(clipped.r, 255);
    EXPECT_EQ(At(px, 64, 30, 96 - 65).r, 0);
}

TEST(NullDisplay, AcceptsEverythingAndDrawsNothing) {
    testing_support::LogCapture log;
    DisplayOptions o;
    // Default options give a display without graphics. The same calls must still work, so a game
    // can run where nothing can be drawn.
    auto display = Display::Create(o);
    EXPECT_FALSE(display->hasGraphics());
    Material m;
    FrameRenderer renderer;
    display->BeginFrame();
    renderer.Begin(ViewSettings(), LightSettings());
    renderer.DrawMesh(Mesh::Primitive(PrimitiveType::Sphere), 0, &m, Matrix4x4(1.0f));
    renderer.End();
    display->EndFrame();
    // Draw calls are counted even though no pixels result.
    EXPECT_EQ(renderer.drawCalls(), 1);
    EXPECT_TRUE(display->ReadPixels().empty());
    EXPECT_FALSE(display->SaveScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no screenshot without graphics"));
}

TEST(PointerMapping, WindowPointsLandOnTheLetterboxedFrameFromTheBottomLeft) {
    PointerMapping m;
    m.windowWidth = 1000;
    m.windowHeight = 1280;
    m.frameInWindow = {140, 0, 720, 1280};  // bars left and right
    m.frameWidth = 720;
    m.frameHeight = 1280;
    EXPECT_EQ(m.Map(140, 1280), Vector2(0, 0));       // bottom-left corner of the frame
    EXPECT_EQ(m.Map(860, 0), Vector2(720, 1280));     // top-right
    // x loses the left bar, 500 - 140 = 360, and y is flipped, 1280 - 640 = 640.
    EXPECT_EQ(m.Map(500, 640), Vector2(360, 640));
    m.frameInWindow = {0, 0, 360, 640};               // a half-size window: points scale up
    // The scale is 720 / 360 = 2, so x is 180 * 2 = 360 and y is (640 - 160) * 2 = 960.
    EXPECT_EQ(m.Map(180, 160), Vector2(360, 960));
}

TEST(DebugDraw, ShapesLastTheirDurationAndAZeroDurationOneFrame) {
    World world;
    DebugDraw::SetEnabled(true);
    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1));
    DebugDraw::DrawWireCube({0, 0, 0}, {1, 1, 1}, Color(0, 1, 0, 1), 0.5f);
    DebugDraw::DrawSphere({0, 0, 0}, 1.0f, Color(0, 0, 1, 0.5f), 0.0f);
    // One line plus the 12 edges of the cube; Lines() holds two end points for each, hence 26. The
    // sphere is kept apart among the solids.
    EXPECT_EQ(DebugDraw::lineCount(), 13u);
    EXPECT_EQ(DebugDraw::Lines().size(), 26u);
    EXPECT_EQ(DebugDraw::Solids().size(), 1u);
    // Shapes of zero duration go at the first advance, whatever its length. The cube has 0.4 s
    // left and falls to the next advance of 0.5 s.
    DebugDraw::Advance(0.1f);  // the first frame showed them all
    EXPECT_EQ(DebugDraw::lineCount(), 12u);
    EXPECT_TRUE(DebugDraw::Solids().empty());
    DebugDraw::Advance(0.5f);
    EXPECT_EQ(DebugDraw::lineCount(), 0u);
    // While switched off, new shapes are dropped rather than stored for later.
    DebugDraw::SetEnabled(false);
    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(DebugDraw::lineCount(), 0u);
}

// Debug shapes and their switch are static, so they would leak from one world to the next without
// a reset.
TEST(DebugDraw, ANewGameStartsWithNoShapesAndTheBuildsOwnSwitch) {
    {
        World first;
        DebugDraw::SetEnabled(true);
        // A duration of 60 s ensures that only a reset, not expiry, can remove the shapes.
        DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1), 60.0f);
        DebugDraw::DrawCube({0, 0, 0}, {1, 1, 1}, Color(0, 1, 0, 1), 60.0f);
        // Leaves the switch at the opposite of the build's default, so the last check can pass
        // only if it was put back.
        DebugDraw::SetEnabled(!Application::isDebugBuild());
    }
    World second;
    EXPECT_EQ(DebugDraw::lineCount(), 0u);
    EXPECT_TRUE(DebugDraw::Solids().empty());
    EXPECT_EQ(DebugDraw::enabled(), Application::isDebugBuild());
}
