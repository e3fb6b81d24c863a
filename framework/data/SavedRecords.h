#pragma once
#include <utility>
#include <vector>

// The records the game keeps between runs. Their fields are public and saved
// under exactly these names (a person reading the save file sees
// "_levelCount"); owners never patch one, they build a whole new record.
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
};

struct MoneyData {
    int _moneyCount = 0;
    int _diamondCount = 0;  // a second currency, always saved as 0

    MoneyData() = default;
    MoneyData(int moneyCount, int diamondCount) : _moneyCount(moneyCount), _diamondCount(diamondCount) {}

    int MoneyCount() const { return _moneyCount; }
    int DiamondCount() const { return _diamondCount; }
    bool operator==(const MoneyData&) const = default;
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
};

struct ShopCustomerVIPData {
    int jobIndex = 0;  // the index of the next VIP job (the one field without an underscore)

    ShopCustomerVIPData() = default;
    explicit ShopCustomerVIPData(int jobIndex) : jobIndex(jobIndex) {}

    int JobIndex() const { return jobIndex; }
    bool operator==(const ShopCustomerVIPData&) const = default;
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
};

}  // namespace Brackwell::Manager::Data::Types
