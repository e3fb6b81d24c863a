#include "framework/events/LevelEvents.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"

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
    _hasBeenLoaded = false;
    _hasStarted = false;
    _hasEnded = false;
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
