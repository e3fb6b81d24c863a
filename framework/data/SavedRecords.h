#pragma once
#include "engine/scene/TypeRegistry.h"

#include <utility>
#include <vector>

// The records the game keeps between runs. Their fields are public and saved
// under exactly these names, in this order (a person reading the save file
// sees "_levelCount"); each record's Describe is the one list of them, which
// the save utility writes and reads. Owners never patch one, they build a
// whole new record.
namespace Brackwell::Manager::Data::Types {

struct ProgressionData {
    int _levelCount = 0;       // the player's level number, from 1
    int _levelSceneIndex = 0;  // index of the next level scene in the level list
    int _winStreak = 0;
    int _failStreak = 0;

    ProgressionData() = default;
    ProgressionData(int levelCount, int levelSceneIndex, int winStreak, int failStreak)
        : _levelCount(levelCount), _levelSceneIndex(levelSceneIndex), _winStreak(winStreak), _failStreak(failStreak) {}

    int LevelCount() const { return _levelCount; }
    int LevelSceneIndex() const { return _levelSceneIndex; }
    int WinStreak() const { return _winStreak; }
    int FailStreak() const { return _failStreak; }
    bool operator==(const ProgressionData&) const = default;

    static void Describe(engine::TypeInfo<ProgressionData>& type) {
        type.Field("_levelCount", &ProgressionData::_levelCount)
            .Field("_levelSceneIndex", &ProgressionData::_levelSceneIndex)
            .Field("_winStreak", &ProgressionData::_winStreak)
            .Field("_failStreak", &ProgressionData::_failStreak);
    }
};

struct MoneyData {
    int _moneyCount = 0;
    int _diamondCount = 0;  // a second currency, always saved as 0

    MoneyData() = default;
    MoneyData(int moneyCount, int diamondCount) : _moneyCount(moneyCount), _diamondCount(diamondCount) {}

    int MoneyCount() const { return _moneyCount; }
    int DiamondCount() const { return _diamondCount; }
    bool operator==(const MoneyData&) const = default;

    static void Describe(engine::TypeInfo<MoneyData>& type) {
        type.Field("_moneyCount", &MoneyData::_moneyCount)
            .Field("_diamondCount", &MoneyData::_diamondCount);
    }
};

struct ShopMachineData {
    int _machineLevel = 0;  // 0: locked
    int _levelIndex = 0;    // index of the machine's next cargo level
    int _productCount = 0;  // its stock

    ShopMachineData() = default;
    ShopMachineData(int machineLevel, int levelIndex, int productCount)
        : _machineLevel(machineLevel), _levelIndex(levelIndex), _productCount(productCount) {}

    int MachineLevel() const { return _machineLevel; }
    int LevelIndex() const { return _levelIndex; }
    int ProductCount() const { return _productCount; }
    bool operator==(const ShopMachineData&) const = default;

    static void Describe(engine::TypeInfo<ShopMachineData>& type) {
        type.Field("_machineLevel", &ShopMachineData::_machineLevel)
            .Field("_levelIndex", &ShopMachineData::_levelIndex)
            .Field("_productCount", &ShopMachineData::_productCount);
    }
};

struct ShopCustomerVIPData {
    int jobIndex = 0;  // the index of the next VIP job (the one field without an underscore)

    ShopCustomerVIPData() = default;
    explicit ShopCustomerVIPData(int jobIndex) : jobIndex(jobIndex) {}

    int JobIndex() const { return jobIndex; }
    bool operator==(const ShopCustomerVIPData&) const = default;

    static void Describe(engine::TypeInfo<ShopCustomerVIPData>& type) {
        type.Field("jobIndex", &ShopCustomerVIPData::jobIndex);
    }
};

struct ShopUpgradesData {
    int _additionalCustomer = 0;
    int _additionalWorker = 0;
    float _machineUpgrade = 0.0f;
    float _workerSpeedUpgrade = 0.0f;
    std::vector<int> _activeUpgradesIndexes;  // upgrades still on offer

    ShopUpgradesData() = default;
    ShopUpgradesData(int additionalCustomer, int additionalWorker, float machineUpgrade, float workerSpeedUpgrade,
                     std::vector<int> activeUpgradesIndexes)
        : _additionalCustomer(additionalCustomer),
          _additionalWorker(additionalWorker),
          _machineUpgrade(machineUpgrade),
          _workerSpeedUpgrade(workerSpeedUpgrade),
          _activeUpgradesIndexes(std::move(activeUpgradesIndexes)) {}

    int AdditionalCustomer() const { return _additionalCustomer; }
    int AdditionalWorker() const { return _additionalWorker; }
    float MachineUpgrade() const { return _machineUpgrade; }
    float WorkerSpeedUpgrade() const { return _workerSpeedUpgrade; }
    const std::vector<int>& ActiveUpgradesIndexes() const { return _activeUpgradesIndexes; }
    bool operator==(const ShopUpgradesData&) const = default;

    static void Describe(engine::TypeInfo<ShopUpgradesData>& type) {
        type.Field("_additionalCustomer", &ShopUpgradesData::_additionalCustomer)
            .Field("_additionalWorker", &ShopUpgradesData::_additionalWorker)
            .Field("_machineUpgrade", &ShopUpgradesData::_machineUpgrade)
            .Field("_workerSpeedUpgrade", &ShopUpgradesData::_workerSpeedUpgrade)
            .Field("_activeUpgradesIndexes", &ShopUpgradesData::_activeUpgradesIndexes);
    }
};

}  // namespace Brackwell::Manager::Data::Types
