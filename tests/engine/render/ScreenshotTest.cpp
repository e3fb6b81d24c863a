/*
 * Draws a yellow band at the top of an off-screen frame, saves it as a PNG and loads it back, so
 * an image flipped on the way shows up as a band at the wrong end. A second test checks that a
 * failed load names the path.
 */
#include "engine/render/Display.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

TEST(Screenshot, WritesThePngTheRightWayUp) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    DisplayOptions o;
    o.mode = DisplayMode::Offscreen;
    o.width = 40;
    o.height = 30;
    auto display = Display::Create(o);
    ASSERT_TRUE(display->hasGraphics());
    display->BeginFrame();
    FrameRenderer r;
    ViewSettings v;
    v.viewport = {0, 0, 40, 30};
    v.background = Color(0, 0, 0, 1);
    // An empty pass lays down the black background that the bottom pixel is compared with.
    r.Begin(v, LightSettings());
    r.End();
    SpriteBatch batch;
    batch.Begin(40, 30);
    // Batch coordinates run up from the bottom: y 20 to 30 of 30 is the top third.
    batch.DrawRect(nullptr, {0, 20, 40, 10}, {0, 0, 1, 1}, Color(1, 1, 0, 1));  // a yellow band at the top
    batch.End();
    auto path = (std::filesystem::temp_directory_path() / "cargoshop_screenshot_test.png").string();
    ASSERT_TRUE(display->SaveScreenshot(path));
    std::string error;
    auto back = Texture::Load(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 40);
    EXPECT_EQ(back->height(), 30);
    // Texture rows run from the bottom: the top row is the last one.
    const auto& px = back->pixels();
    // Pixel 5 of row 29 and of row 0, at four bytes a pixel: offsets 4660 and 20.
    size_t top = (29u * 40u + 5u) * 4u, bottom = 5u * 4u;
    EXPECT_EQ(px[top], 255);
    EXPECT_EQ(px[top + 2], 0);
    EXPECT_EQ(px[bottom], 0);
    EXPECT_EQ(px[top + 3], 255);
    std::filesystem::remove(path);
}

TEST(Texture, MissingFileGivesAClearError) {
    std::string error;
    EXPECT_FALSE(Texture::Load("/nonexistent/coin.png", &error));
    EXPECT_NE(error.find("/nonexistent/coin.png"), std::string::npos);
}
