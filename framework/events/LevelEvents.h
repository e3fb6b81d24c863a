#pragma once
#include "engine/core/Channel.h"

#include <string_view>

namespace engine {
class Scene;
}

namespace Brackwell::Events {

// The level lifecycle: Loaded, Started, progress, Completed or Failed, Ended.
// Three flags guard it so that repeated or out-of-order announcements are
// ignored; each accepted step writes one coloured line to the engine's log.
// The flags live for the whole run, except that unloading (or replacing) the
// scene that announced Loaded before its Ended starts the lifecycle over.
class LevelEvents {
public:
    LevelEvents() = delete;

    inline static engine::Channel<> OnLoaded;
    inline static engine::Channel<> OnStarted;
    inline static engine::Channel<float> OnUpdateProgress;  // percent, 0 to 100
    inline static engine::Channel<> OnFailed;
    inline static engine::Channel<> OnCompleted;
    inline static engine::Channel<> OnEnded;  // raised by the lifecycle itself
    inline static engine::Channel<> OnShopLevelCompleted;

    static void Loaded();
    static void Started();
    static void UpdateProgress(float progress);
    static void Completed();
    static void Failed();
    static void Ended();
    static void ShopLevelCompleted();

    static bool hasBeenLoaded() { return _hasBeenLoaded; }
    static bool hasStarted() { return _hasStarted; }
    static bool hasEnded() { return _hasEnded; }

    // Back to the state of a fresh run (flags only; the lists are untouched).
    // Every new world does this (RunState); the game never calls it.
    static void ResetLifecycle();

private:
    static void LogEvent(std::string_view eventName, std::string_view hexCode);
    static void WatchLevelScene();
    static void SceneUnloaded(engine::Scene* scene);

    inline static bool _hasBeenLoaded = false;
    inline static bool _hasStarted = false;
    inline static bool _hasEnded = false;
    inline static int _levelScene = -1;  // handle of the scene that announced Loaded
};

}  // namespace Brackwell::Events
