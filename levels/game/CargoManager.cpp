#include "levels/game/CargoManager.h"

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/CargoEvents.h"
#include "framework/events/LevelEvents.h"
#include "levels/cargo/CargoGenerator.h"
#include "levels/game/Cargo.h"

using Brackwell::Events::LevelEvents;
using Brackwell::Utilities::Debuggers::CustomLogger;

void CargoManager::Describe(engine::TypeInfo<CargoManager>& t) {
    // Before the goals' first frames, which read the totals fixed in ours.
    t.Base<engine::Behaviour>()
        .Order(-100)
        .Field("prefabType", &CargoManager::prefabType)
        .Field("randomize", &CargoManager::randomize)
        .Field("prefab", &CargoManager::prefab)
        .Field("prefabs", &CargoManager::prefabs)
        .Field("minMaxScaleMultiplier", &CargoManager::minMaxScaleMultiplier)
        .Field("randomInitialRotation", &CargoManager::randomInitialRotation)
        .Field("pricePerCargo", &CargoManager::pricePerCargo)
        .Field("totalCount", &CargoManager::totalCount, {0, CargoManager::kMaxTotalCount})
        .Field("objective", &CargoManager::objective);
}

void CargoManager::OnEnable() {
    CargoEvents::OnWasted.Add(this, &CargoManager::Wasted);
    CargoEvents::OnSucceeded.Add(this, &CargoManager::Succeeded);
}

void CargoManager::OnDisable() {
    CargoEvents::OnWasted.Remove(this, &CargoManager::Wasted);
    CargoEvents::OnSucceeded.Remove(this, &CargoManager::Succeeded);
}

void CargoManager::Start() {
    // Without a generator the level's cargo is whatever the scene placed.
    if (!engine::FindObjectOfType<CargoGenerator>())
        totalCount = static_cast<int>(engine::FindObjectsOfType<Cargo>().size());
    // Single precision, then halves to even: 3.5 gives 4, 4.5 gives 4.
    _goal = engine::Mathf::RoundToInt(objective.x * static_cast<float>(totalCount) / 100.0f);
    _clearThreshold = engine::Mathf::RoundToInt(objective.y * static_cast<float>(totalCount) / 100.0f);
    _wasteThreshold = totalCount - _goal;
}

engine::GameObject* CargoManager::GetPrefab() {
    if (prefabType == PrefabType::Single) {
        if (!prefab) CustomLogger::LogWarning(this, "No cargo template is set");
        return prefab.get();
    }
    if (prefabs.empty()) {
        CustomLogger::LogWarning(this, "The list of cargo templates is empty");
        return nullptr;
    }
    const int count = static_cast<int>(prefabs.size());
    if (randomize) return prefabs[engine::Random::Range(0, count)].get();
    _prefabIndex = _prefabIndex >= count - 1 ? 0 : _prefabIndex + 1;
    return prefabs[_prefabIndex].get();
}

float CargoManager::GetPercentage(float x, int y) {
    if (y == 0) {
        if (!_warnedEmptyTotal) CustomLogger::LogWarning(this, "The level has no cargo: its progress stays at 0");
        _warnedEmptyTotal = true;
        return 0.0f;
    }
    return engine::Mathf::Clamp(x / static_cast<float>(y) * 100.0f, 0.0f, 100.0f);
}

void CargoManager::Succeeded(int /*value*/) {
    _succeeded += 1.0f;
    _completionProgress = GetPercentage(_succeeded, totalCount);
    LevelEvents::UpdateProgress(_completionProgress);
    UpdateRemainingCount();
}

void CargoManager::Wasted() {
    _wasted += 1.0f;
    UpdateRemainingCount();
}

void CargoManager::UpdateRemainingCount() {
    _cleared += 1.0f;
    CheckRemainingCargoCount();
}

void CargoManager::CheckRemainingCargoCount() {
    if (_hasEnded) return;
    // The success rule first: an event that satisfies both wins.
    if (IsTargetReached()) {
        _hasEnded = true;
        OnTargetReached();
    } else if (IsTargetFailed()) {
        _hasEnded = true;
        OnTargetFailed();
    }
}

bool CargoManager::IsTargetReached() const {
    if (_cleared < static_cast<float>(_clearThreshold)) return false;
    return _succeeded >= static_cast<float>(_goal) || engine::Mathf::RoundToInt(_completionProgress) >= 100;
}

bool CargoManager::IsTargetFailed() const {
    // Only waste loses a level: with everything to deliver the threshold is 0,
    // and a delivery must not count as the loss.
    return _wasted > 0.0f && _wasted >= static_cast<float>(_wasteThreshold);
}

void CargoManager::OnTargetReached() {
    CustomLogger::Log(this, "Target reached!");
    LevelEvents::Completed();
}

void CargoManager::OnTargetFailed() {
    CustomLogger::Log(this, "Not enough cargo!");
    LevelEvents::Failed();
}

ENGINE_COMPONENT(CargoManager)
