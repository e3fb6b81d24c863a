#include "framework/events/LevelEvents.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

#include <string>

namespace Brackwell::Events {

namespace {
bool IsPlaying() { return engine::Application::isPlaying(); }
}  // namespace

// Loaded, Started and Ended change their flags before their listeners run, so
// a listener already sees the new state. Completed and Failed change nothing
// themselves: their listeners and their line come first, then Ended.

void LevelEvents::Loaded() {
    if (!IsPlaying() || _hasStarted || _hasBeenLoaded) return;
    _hasBeenLoaded = true;
    WatchLevelScene();
    OnLoaded.Raise();
    LogEvent("Level Loaded", "#FFFFFF");
}

void LevelEvents::Started() {
    if (!IsPlaying() || _hasStarted) return;
    _hasStarted = true;
    _hasEnded = false;
    OnStarted.Raise();
    LogEvent("Level Started", "#00FF00");
}

void LevelEvents::UpdateProgress(float progress) {
    if (!_hasStarted) return;
    OnUpdateProgress.Raise(progress);
}

void LevelEvents::Completed() {
    if (!IsPlaying() || !_hasStarted || _hasEnded) return;
    OnCompleted.Raise();
    LogEvent("Level Completed", "#00FFFF");
    Ended();
}

void LevelEvents::Failed() {
    if (!IsPlaying() || !_hasStarted || _hasEnded) return;
    OnFailed.Raise();
    LogEvent("Level Failed", "#FFA500");
    Ended();
}

void LevelEvents::Ended() {
    if (_hasEnded) return;
    _hasEnded = true;
    _hasBeenLoaded = false;
    _hasStarted = false;
    OnEnded.Raise();
    LogEvent("Level Ended", "#FF00FF");
}

void LevelEvents::ShopLevelCompleted() {
    if (!IsPlaying()) {
        engine::Log::Warning("Application not playing");
        return;
    }
    OnShopLevelCompleted.Raise();
    LogEvent("Shop Level Completed", "#00FFFF");
    Ended();
}

void LevelEvents::ResetLifecycle() {
    _levelScene = -1;
    _hasBeenLoaded = false;
    _hasStarted = false;
    _hasEnded = false;
}

void LevelEvents::WatchLevelScene() {
    _levelScene = -1;
    if (!engine::World::HasCurrent()) return;
    engine::World& world = engine::World::Current();
    if (engine::Scene* scene = world.RunningScene()) _levelScene = scene->handle();
    // Once per world: removed first so that a second level adds no second entry.
    auto& unloaded = world.GetSystem<engine::SceneManager>().sceneUnloaded;
    unloaded.Remove(&LevelEvents::SceneUnloaded);
    unloaded.Add(&LevelEvents::SceneUnloaded);
}

void LevelEvents::SceneUnloaded(engine::Scene* scene) {
    if (!scene || scene->handle() != _levelScene) return;
    _levelScene = -1;
    // A level that goes without its Ended (replaced by the next one, or
    // unloaded from a menu) must not leave the next level's Loaded and
    // Started ignored.
    if (_hasBeenLoaded || _hasStarted) ResetLifecycle();
}

void LevelEvents::LogEvent(std::string_view eventName, std::string_view hexCode) {
    std::string line = "[LevelEvents] <color=";
    line += hexCode;
    line += ">";
    line += eventName;
    line += "</color>";
    engine::Log::Info(line);
}

}  // namespace Brackwell::Events

ENGINE_RUN_STATE(&Brackwell::Events::LevelEvents::ResetLifecycle)
