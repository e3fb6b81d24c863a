#pragma once
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>
#include <memory>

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

}  // namespace shop_tests
