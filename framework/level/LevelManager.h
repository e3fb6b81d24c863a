#pragma once
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Singleton.h"
#include "framework/data/SavedRecords.h"
#include "framework/publisher/AnalyticsManager.h"
#include "framework/settings/LevelSettings.h"

#include <string>

namespace Brackwell::Manager::Level {

// The level progression for the whole run: loads the first scene to play,
// reports each level's start, completion and failure to the publisher, and
// keeps the progression record (level number, scene index, streaks) saved.
//
// The record is read once per level (at Started) and written at Completed or
// Failed; the fields keep the values of the level being played until the next
// level's Started reads the record again.
class LevelManager : public Utilities::Singleton<LevelManager> {
public:
    engine::Ref<Settings::LevelSettings> settings;  // designer-set
    bool loadInitialLevelOnStart = true;            // designer-set

    int LevelCount() const { return _levelCount; }
    bool RetryStatus() const { return _retry; }
    const Analytics::AnalyticsManager::LevelInfo& levelInfo() const { return _levelInfo; }
    int levelSceneIndex() const { return _levelSceneIndex; }
    int winStreak() const { return _winStreak; }
    int failStreak() const { return _failStreak; }

    void LoadInitialLevel();
    void Next();
    void Retry();

    void LoadProgressData();
    // The scene of the level being played: the tutorial for level 1, else the
    // level list at the saved index (read modulo the list's length, so a list
    // shortened since the save still names a scene). "Missing" for an empty list.
    std::string GetScene();
    void SaveProgressData(bool isLevelCompleted);

    static void Describe(engine::TypeInfo<LevelManager>& type);

protected:
    void OnEnable() override { SubscribeToEvents(); }
    void OnDisable() override { UnsubscribeToEvents(); }
    void Start() override;

private:
    void SubscribeToEvents();
    void UnsubscribeToEvents();
    void OnStarted();
    void OnCompleted();
    void OnFailed();
    void OnEnded();

    // A manager made on demand has no settings: it says so and does nothing.
    bool HasSettings();
    // The saved index folded into the list, or -1 for an empty list.
    int SceneIndexInList() const;
    void LoadLevelScene();

    int _levelCount = 1;
    int _levelSceneIndex = 0;
    int _winStreak = 0;
    int _failStreak = 0;
    Data::Types::ProgressionData _data;
    Analytics::AnalyticsManager::LevelInfo _levelInfo;
    bool _loadedProgress = false;
    bool _retry = false;
};

}  // namespace Brackwell::Manager::Level
