#pragma once
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace shop_tests {

// An off-screen display the size of a phone held upright, with the world
// drawing into it: what the shop's screenshot tests take their pictures of.
inline std::unique_ptr<engine::Display> OpenPhoneDisplay(engine::World& world) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    engine::DisplayOptions o;
    o.mode = engine::DisplayMode::Offscreen;
    o.width = 720;
    o.height = 1280;
    auto display = engine::Display::Create(o);
    engine::Screen::Set(720, 1280, 320);
    world.GetSystem<engine::RenderSystem>();
    return display;
}

// Saves the frame the display holds as `file` in the gallery
// (CARGOSHOP_SCREENSHOT_DIR, else the working folder) and returns its pixels,
// rows from the top.
inline std::vector<uint8_t> SavePhoneFrame(engine::Display& display, const char* file, const char* what) {
    const char* dir = std::getenv("CARGOSHOP_SCREENSHOT_DIR");
    const std::string path =
        (std::filesystem::path(dir ? dir : std::filesystem::current_path().string()) / file).string();
    EXPECT_TRUE(display.SaveScreenshot(path));
    std::cout << what << " screenshot: " << path << "\n";
    std::vector<uint8_t> px = display.ReadPixels();
    EXPECT_EQ(px.size(), 720u * 1280u * 4u);
    return px;
}

// The colour at a point of the phone's screen (origin bottom-left, as input has it).
inline engine::Color PixelAt(const std::vector<uint8_t>& px, engine::Vector3 screen) {
    const size_t x = static_cast<size_t>(screen.x), row = 1279 - static_cast<size_t>(screen.y);
    const size_t i = (row * 720 + x) * 4;
    if (i + 2 >= px.size()) return {};
    return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, 1.0f};
}

// The middle of a canvas element on the screen.
inline engine::Vector3 RectMiddle(const engine::Component& c) {
    engine::Vector3 corners[4];
    dynamic_cast<engine::RectTransform&>(c.transform()).GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace shop_tests
