#pragma once
#include "engine/core/Event.h"

#include <string_view>

namespace Brackwell::Events {

// The level lifecycle: Loaded, Started, progress, Completed or Failed, Ended.
// Three flags guard it so that repeated or out-of-order announcements are
// ignored; each accepted step writes one coloured line to the engine's log.
// The flags live for the whole run: a scene load never resets them.
class LevelEvents {
public:
    LevelEvents() = delete;

    inline static engine::Event<> OnLoaded;
    inline static engine::Event<> OnStarted;
    inline static engine::Event<float> OnUpdateProgress;  // percent, 0 to 100
    inline static engine::Event<> OnFailed;
    inline static engine::Event<> OnCompleted;
    inline static engine::Event<> OnEnded;  // raised by the lifecycle itself
    inline static engine::Event<> OnShopLevelCompleted;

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
    // The game never calls it; tests and debug tools do.
    static void ResetLifecycle();

private:
    static void LogEvent(std::string_view eventName, std::string_view hexCode);

    inline static bool _hasBeenLoaded = false;
    inline static bool _hasStarted = false;
    inline static bool _hasEnded = false;
};

}  // namespace Brackwell::Events
