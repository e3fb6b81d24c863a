#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"

#include <vector>

// The level's cargo accounting: how many items it has, how many must be
// delivered and cleared, and the one win or loss that follows.
class CargoManager : public engine::Behaviour {
public:
    enum class PrefabType { Single = 0, List = 1 };

    PrefabType prefabType = PrefabType::Single;
    bool randomize = true;
    engine::Ref<engine::GameObject> prefab;
    std::vector<engine::Ref<engine::GameObject>> prefabs;
    engine::Vector2 minMaxScaleMultiplier{0.75f, 1.3f};
    bool randomInitialRotation = false;
    int pricePerCargo = 5;
    // Items a generated pile holds; the generator makes them all in one frame,
    // so designer data may ask for at most kMaxTotalCount.
    static constexpr int kMaxTotalCount = 10000;
    int totalCount = 500;
    engine::Vector2 objective{70.0f, 90.0f};  // percent to deliver, percent to clear

    static void Describe(engine::TypeInfo<CargoManager>& t);

    engine::GameObject* Prefab() const { return prefab.get(); }
    const std::vector<engine::Ref<engine::GameObject>>& Prefabs() const { return prefabs; }
    int PricePerCargo() const { return pricePerCargo; }
    int TotalCount() const { return totalCount; }
    bool RandomInitialRotation() const { return randomInitialRotation; }
    engine::Vector2 MinMaxScaleMultiplier() const { return minMaxScaleMultiplier; }
    int Goal() const { return _goal; }
    int ClearThreshold() const { return _clearThreshold; }
    int WasteThreshold() const { return _wasteThreshold; }
    float CompletionProgress() const { return _completionProgress; }
    bool HasEnded() const { return _hasEnded; }
    bool IsTargetReached() const;
    bool IsTargetFailed() const;

    // The template of the next generated item; null (with a warning) when
    // the level lists none.
    engine::GameObject* GetPrefab();
    void Succeeded(int value);
    void Wasted();
    // x / y * 100 in single precision, clamped to 0..100; 0 for y = 0.
    float GetPercentage(float x, int y);

    void UpdateRemainingCount();
    void CheckRemainingCargoCount();
    void OnTargetReached();
    void OnTargetFailed();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    int _prefabIndex = 0;
    float _succeeded = 0.0f;
    float _wasted = 0.0f;
    float _cleared = 0.0f;
    int _goal = 0;
    int _clearThreshold = 0;
    int _wasteThreshold = 0;
    float _completionProgress = 0.0f;
    bool _hasEnded = false;
    bool _warnedEmptyTotal = false;
};

template <>
struct engine::EnumNames<CargoManager::PrefabType> {
    static constexpr std::array<const char*, 2> names{"Single", "List"};
};
