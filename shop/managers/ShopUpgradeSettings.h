#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistry.h"

#include <array>
#include <string>

namespace engine {
class Sprite;
}

namespace Shop::Upgrades {

enum class ShopUpgradeType { AdditionalCustomer = 0, AdditionalWorker = 1, MachineUpgrade = 2, WorkerMovementUpgrade = 3 };

// One shop-wide upgrade: what it is called, how it shows on the upgrade
// screen and how much faster it makes machines or workers.
class ShopUpgradeSettings : public engine::Asset {
public:
    engine::Ref<engine::Sprite> icon;
    std::string upgradeName;
    std::string description;
    ShopUpgradeType upgradeType = ShopUpgradeType::AdditionalCustomer;
    float machineSpeedIncrease = 25.0f;  // percent, 0 to 100 (MachineUpgrade)
    float workerSpeedIncrease = 25.0f;   // percent, 0 to 100 (WorkerMovementUpgrade)

    engine::Sprite* Icon() const { return icon.get(); }
    const std::string& UpgradeName() const { return upgradeName; }
    const std::string& Description() const { return description; }
    ShopUpgradeType UpgradeType() const { return upgradeType; }
    float MachineSpeedIncrease() const { return machineSpeedIncrease; }
    float WorkerSpeedIncrease() const { return workerSpeedIncrease; }

    // Percentages outside 0 to 100 are brought back into range with a warning.
    void OnLoaded() override;

    static void Describe(engine::TypeInfo<ShopUpgradeSettings>& type);
};

}  // namespace Shop::Upgrades

template <>
struct engine::EnumNames<Shop::Upgrades::ShopUpgradeType> {
    static constexpr std::array<const char*, 4> names{"AdditionalCustomer", "AdditionalWorker", "MachineUpgrade",
                                                      "WorkerMovementUpgrade"};
};
