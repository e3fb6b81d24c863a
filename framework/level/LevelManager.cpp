/*
 * Carries the player through the level sequence: it turns the saved record into a scene name,
 * loads that scene, and reports and saves the result. LoadInitialLevel, Next and Retry share one
 * path, LoadProgressData then LoadLevelScene, and the record is read only while _loadedProgress is
 * false. The level events drive the rest: OnStarted makes sure the record is loaded, OnCompleted
 * and OnFailed report and then save, and OnEnded clears the flag. Ended must therefore come
 * between saving a result and calling Next, or the scene just played is loaded again.
 */
#include "framework/level/LevelManager.h"

#include "engine/core/World.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/CustomLogger.h"
#include "framework/data/DataManager.h"
#include "framework/events/LevelEvents.h"
#include "framework/publisher/TandrelEventHandler.h"

#include <fmt/format.h>

namespace Brackwell::Manager::Level {

using Analytics::AnalyticsManager;
using Analytics::TandrelEventHandler;
using Data::DataManager;
using Events::LevelEvents;
using Utilities::Debuggers::CustomLogger;

void LevelManager::Describe(engine::TypeInfo<LevelManager>& type) {
    type.Base<engine::Behaviour>()
        .Field("settings", &LevelManager::settings)
        .Field("loadInitialLevelOnStart", &LevelManager::loadInitialLevelOnStart)
        .Operation("LoadInitialLevel", &LevelManager::LoadInitialLevel)
        .Operation("Next", &LevelManager::Next)
        .Operation("Retry", &LevelManager::Retry);
}

void LevelManager::SubscribeToEvents() {
    LevelEvents::OnStarted.Add(this, &LevelManager::OnStarted);
    LevelEvents::OnCompleted.Add(this, &LevelManager::OnCompleted);
    LevelEvents::OnFailed.Add(this, &LevelManager::OnFailed);
    LevelEvents::OnEnded.Add(this, &LevelManager::OnEnded);
}

// The channels are static and outlive this manager, so each Add above needs its matching Remove
// here.
void LevelManager::UnsubscribeToEvents() {
    LevelEvents::OnStarted.Remove(this, &LevelManager::OnStarted);
    LevelEvents::OnCompleted.Remove(this, &LevelManager::OnCompleted);
    LevelEvents::OnFailed.Remove(this, &LevelManager::OnFailed);
    LevelEvents::OnEnded.Remove(this, &LevelManager::OnEnded);
}

bool LevelManager::HasSettings() {
    if (settings) return true;
    CustomLogger::LogWarning(this, "No LevelSettings assigned: level progression does nothing");
    return false;
}

void LevelManager::Start() {
    // The flag is tested first, so a manager that is not meant to load anything does not warn
    // about absent settings.
    if (!loadInitialLevelOnStart || !HasSettings()) return;
    Invoke(&LevelManager::LoadInitialLevel, settings->delayFromLoadingScene);
}

void LevelManager::LoadLevelScene() {
    std::string scene = GetScene();
    // An unknown name is refused by the scene manager with an error; the
    // current scene stays.
    engine::World::Current().GetSystem<engine::SceneManager>().LoadSceneAsync(scene, engine::LoadSceneMode::Single);
}

void LevelManager::LoadInitialLevel() {
    if (!HasSettings()) return;
    LoadProgressData();
    LoadLevelScene();
}

void LevelManager::Next() {
    if (!HasSettings()) return;
    CustomLogger::Log(this, "Loading next level");
    // Cleared only here and set only in Retry, so RetryStatus still answers for the latest of the
    // two calls after the new scene has loaded.
    _retry = false;
    LoadProgressData();
    LoadLevelScene();
}

void LevelManager::Retry() {
    if (!HasSettings()) return;
    _retry = true;
    LoadProgressData();
    LoadLevelScene();
}

void LevelManager::LoadProgressData() {
    // Returning before the flag is set when there are no settings leaves the record unread, so a
    // later call can still load it once settings are assigned.
    if (_loadedProgress || !HasSettings()) return;
    _loadedProgress = true;
    _data = DataManager::Instance()->Progress();
    _levelCount = _data.LevelCount();
    _levelSceneIndex = _data.LevelSceneIndex();
    _winStreak = _data.WinStreak();
    _failStreak = _data.FailStreak();
    CustomLogger::Log(this, fmt::format("Progression Data Loaded! Level: {}, Scene: {}, Win: {}, Fail: {}", _levelCount,
                                        _levelSceneIndex, _winStreak, _failStreak));
    _levelInfo.LevelName = fmt::format("Level {}", _levelCount);
    // A float holds whole numbers exactly up to 16,777,216, far above any level number likely to
    // be reached.
    _levelInfo.LevelNumber = static_cast<float>(_levelCount);
    // Must follow the assignments above, because GetScene works from _levelCount and
    // _levelSceneIndex.
    _levelInfo.SceneName = GetScene();
}

int LevelManager::SceneIndexInList() const {
    int count = static_cast<int>(settings->levels.size());
    // Leaves before the modulo below, which would divide by zero.
    if (count == 0) return -1;
    // The list may have changed since the index was saved (or the save was
    // edited): fold the index into it rather than read past its end.
    return ((_levelSceneIndex % count) + count) % count;
}

std::string LevelManager::GetScene() {
    if (!HasSettings()) return {};
    // The first level is the tutorial, list or no list.
    if (_levelCount == 1) {
        CustomLogger::Log(this, "Scene:" + settings->tutorial);
        return settings->tutorial;
    }
    if (settings->levels.empty()) {
        CustomLogger::LogWarning(this, "Please add your levels or scenes to Level Settings asset.");
        // Not a real scene name: LoadLevelScene passes it on, and the scene manager's refusal
        // leaves the current scene in place.
        return "Missing";
    }
    // Cannot be -1 here, because the empty list was dealt with above.
    int index = SceneIndexInList();
    if (index != _levelSceneIndex) {
        CustomLogger::LogWarning(this, fmt::format("The saved scene index {} is outside the {} levels of {}; playing "
                                                   "index {}",
                                                   _levelSceneIndex, settings->levels.size(), settings->path(), index));
    }
    const std::string& name = settings->levels[index];
    CustomLogger::Log(this, "Scene:" + name);
    return name;
}

// Works on local copies and leaves the fields alone, so they go on describing the level just
// played. A second call with the same result before the next load therefore writes the same record
// again instead of advancing twice.
void LevelManager::SaveProgressData(bool isLevelCompleted) {
    if (!HasSettings()) return;
    int levelCount = _levelCount;
    int sceneIndex = _levelSceneIndex;
    int winStreak = _winStreak;
    int failStreak = _failStreak;
    if (isLevelCompleted) {
        // The tutorial keeps the index: the list starts after it. Past the
        // last level the list repeats from its start. An empty list has no
        // next index to move to.
        int count = static_cast<int>(settings->levels.size());
        // With 3 levels, completing level 1 at index 0 saves level 2 still at index 0; completing
        // level 2 saves index 1; completing level 4 at index 2 saves (2 + 1) % 3 = 0.
        if (_levelCount >= 2 && count > 0) sceneIndex = (SceneIndexInList() + 1) % count;
        levelCount = _levelCount + 1;
        winStreak = _winStreak + 1;
        failStreak = 0;
    } else {
        // Level number and scene index are saved unchanged, so the next load brings back the
        // failed level.
        winStreak = 0;
        failStreak = _failStreak + 1;
    }
    DataManager::Instance()->SaveProgress(Data::Types::ProgressionData(levelCount, sceneIndex, winStreak, failStreak));
    CustomLogger::Log(this, fmt::format("Progression Data Saved! Level: {}, Scene: {}, Win: {}, Fail: {}", levelCount,
                                        sceneIndex, winStreak, failStreak));
}

void LevelManager::OnStarted() {
    if (!HasSettings()) return;
    // Does nothing if a load function has already read the record. It matters when a level starts
    // without one, as with loadInitialLevelOnStart off: _levelInfo would otherwise be empty in the
    // report.
    LoadProgressData();
    TandrelEventHandler::LogLevelEvent(AnalyticsManager::AnalyticsProgressionEvent::Started, _levelInfo);
}

void LevelManager::OnCompleted() {
    if (!HasSettings()) return;
    TandrelEventHandler::LogLevelEvent(AnalyticsManager::AnalyticsProgressionEvent::Completed, _levelInfo);
    SaveProgressData(true);
}

void LevelManager::OnFailed() {
    if (!HasSettings()) return;
    TandrelEventHandler::LogLevelEvent(AnalyticsManager::AnalyticsProgressionEvent::Failed, _levelInfo);
    SaveProgressData(false);
}

// The fields keep their old values; only the permission to read the record again is given.
void LevelManager::OnEnded() { _loadedProgress = false; }

}  // namespace Brackwell::Manager::Level

ENGINE_COMPONENT(Brackwell::Manager::Level::LevelManager)
