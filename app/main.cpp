// CargoShop: the executable. Parses the command line, makes the world, opens
// the first scene and runs frames until asked to stop.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string scene;
    long long seed = -1;
    std::string saveDir;
    std::string content;
};

// The first scene of the catalogue, unless the command line names another.
std::string FirstScene(const Options& o) {
    if (!o.scene.empty()) return o.scene;
    const auto& scenes = engine::ProjectSettings::scenes();
    return scenes.empty() ? std::string() : scenes.front();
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
    CLI11_PARSE(cli, argc, argv);

    if (!o.content.empty()) engine::Resources::SetContentRoot(o.content);
    if (!o.saveDir.empty()) engine::SaveStore::SetSaveDirectory(o.saveDir);
    engine::Random::InitState(o.seed >= 0 ? static_cast<uint64_t>(o.seed)
                                          : static_cast<uint64_t>(std::chrono::steady_clock::now()
                                                                      .time_since_epoch()
                                                                      .count()));
    engine::ProjectSettings::Load();

    engine::World world;
    std::string first = FirstScene(o);
    if (first.empty()) {
        engine::Log::Error("The scene catalogue in content/project.json is empty: nothing to run");
        return 1;
    }
    auto op = world.scenes().LoadSceneAsync(first);
    if (op->failed()) return 1;  // the scene manager said why

    // A fixed step when frames are counted (repeatable runs), real time otherwise.
    const float fixedDt = 1.0f / 60.0f;
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
        if (engine::Application::quitRequested()) break;
        float dt = fixedDt;
        if (o.frames < 0) {
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        world.Step(dt);
        if (op->failed()) return 1;
    }
    engine::Application::NotifyQuit();
    return 0;
}
