// CargoShop: the executable. Parses the command line, makes the world, opens
// the display, the sound and the first scene, and runs frames until asked to
// stop.
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/LocalPublisherSdk.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Set by SIGINT or SIGTERM; the frame loop sees it and leaves through the quit
// path, so the quit-time saves happen as they do when the window is closed.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) { g_stopSignal = signal; }

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a frame's sleep ends at once
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// After the quit path: end the way the signal would have ended us, so a
// shell or a supervisor sees the conventional status (130, 143).
[[noreturn]] void ExitBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

struct Options {
    bool headless = false;
    int frames = -1;
    std::string scene;
    long long seed = -1;
    std::string saveDir;
    std::string content;
    std::vector<std::string> remoteConfig;  // KEY=VALUE
    std::string screenshot;
};

// The first scene of the catalogue, unless the command line names another.
std::string FirstScene(const Options& o) {
    if (!o.scene.empty()) return o.scene;
    const auto& scenes = engine::ProjectSettings::scenes();
    return scenes.empty() ? std::string() : scenes.front();
}

// A window normally; headless runs draw off-screen only when a screenshot is
// wanted, and draw nothing otherwise.
std::unique_ptr<engine::Display> OpenDisplay(const Options& o) {
    engine::DisplayOptions d;
    d.mode = !o.headless ? engine::DisplayMode::Window
             : !o.screenshot.empty() ? engine::DisplayMode::Offscreen
                                     : engine::DisplayMode::Null;
    if (o.headless && !std::getenv("MESA_SHADER_CACHE_DIR")) setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    auto display = engine::Display::Create(d);
    float dpi = engine::Screen::dpi();
    float ddpi = 0.0f;
    if (display->mode() == engine::DisplayMode::Window && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) dpi = ddpi;
    if (display->hasGraphics()) engine::Screen::Set(display->width(), display->height(), dpi);
    return display;
}

void MapPointer(const engine::Display& display) {
    engine::PointerMapping m = display.pointerMapping();
    engine::Input::SetPointerMapping([m](float x, float y) { return m.Map(x, y); });
}

// Window events: quitting, resizing (the frame follows), input.
void PumpEvents(engine::Display& display) {
    if (display.mode() != engine::DisplayMode::Window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            engine::Application::Quit();
        } else if (e.type == SDL_WINDOWEVENT &&
                   (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            if (display.HandleResize())
                engine::Screen::Set(display.width(), display.height(), engine::Screen::dpi());
            MapPointer(display);
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            engine::Application::NotifyPause(true);
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            engine::Application::NotifyPause(false);
        } else {
            engine::Input::HandleSdlEvent(e);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"CargoShop: steer a grabbing machine, stock the shop"};
    cli.add_flag("--headless", o.headless, "Run without a window or sound device");
    cli.add_option("--frames", o.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", o.scene, "Start in this scene instead of the first one");
    cli.add_option("--seed", o.seed, "Seed the random numbers")->check(CLI::NonNegativeNumber);
    cli.add_option("--save-dir", o.saveDir, "Keep the save file in this folder");
    cli.add_option("--content", o.content, "Read designer data from this folder");
    cli.add_option("--remote-config", o.remoteConfig, "Answer the publisher's remote value KEY with VALUE (KEY=VALUE)");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
    CLI11_PARSE(cli, argc, argv);
    CatchStopSignals();

    if (!o.content.empty()) engine::Resources::SetContentRoot(o.content);
    for (const std::string& value : o.remoteConfig) engine::LocalPublisherSdk::ParseCommandLineValue(value);
    if (!o.saveDir.empty()) engine::SaveStore::SetSaveDirectory(o.saveDir);
    engine::ProjectSettings::Load();

    auto display = OpenDisplay(o);
    MapPointer(*display);
    if (display->mode() == engine::DisplayMode::Window) SDL_StartTextInput();
    engine::AudioOptions audioOptions;
    audioOptions.useDevice = !o.headless;  // headless runs never open a sound device
    engine::AudioManager::Start(audioOptions).LoadProjectGroups();

    int status = 0;
    {
        // A new world is a new game: its random numbers are seeded after it.
        engine::World world;
        engine::Random::InitState(o.seed >= 0 ? static_cast<uint64_t>(o.seed)
                                              : static_cast<uint64_t>(std::chrono::steady_clock::now()
                                                                          .time_since_epoch()
                                                                          .count()));
        world.GetSystem<engine::InputSystem>();
        world.GetSystem<engine::RenderSystem>();
        world.GetSystem<engine::AudioSystem>();

        std::string first = FirstScene(o);
        if (first.empty()) {
            engine::Log::Error("The scene catalogue in content/project.json is empty: nothing to run");
            return 1;
        }
        auto op = world.GetSystem<engine::SceneManager>().LoadSceneAsync(first);
        if (op->failed()) return 1;  // the scene manager said why

        // A fixed step when frames are counted (repeatable runs), real time otherwise.
        const float fixedDt = 1.0f / 60.0f;
        auto last = std::chrono::steady_clock::now();
        for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
            PumpEvents(*display);
            if (engine::Application::quitRequested() || g_stopSignal) break;
            float dt = fixedDt;
            auto frameStart = std::chrono::steady_clock::now();
            if (o.frames < 0) {
                dt = std::chrono::duration<float>(frameStart - last).count();
                last = frameStart;
            }
            world.Step(dt);
            if (op->failed()) {
                status = 1;
                break;
            }
            if (o.frames < 0) {
                // Keep to the target frame rate (vsync may already have waited).
                int fps = engine::Application::targetFrameRate();
                if (fps <= 0) fps = 60;
                auto budget = std::chrono::duration<double>(1.0 / fps);
                auto spent = std::chrono::steady_clock::now() - frameStart;
                if (spent < budget) std::this_thread::sleep_for(budget - spent);
            }
        }
        if (g_stopSignal)
            engine::Log::Info(fmt::format("Stopping on {}", g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM"));
        if (!o.screenshot.empty() && status == 0 && !g_stopSignal) {
            if (display->SaveScreenshot(o.screenshot)) engine::Log::Info("Screenshot written to " + o.screenshot);
            else status = 1;
        }
        engine::Application::NotifyQuit();
    }
    engine::AudioManager::Shutdown();
    display.reset();
    engine::SaveStore::CloseShared();
    if (g_stopSignal) ExitBySignal(g_stopSignal);
    return status;
}
