#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace Shop::Products::Base {

// One machine of the shop and the product it makes: prices, stock limits,
// stars and the cargo levels that refill it. content/Settings/Shop/.
//
// The cargo levels name one too (the tutorial's machine), and the levels and
// the shop never include each other, so the record lives with the framework's
// data. Checks of the designer values happen where the shop reads them (the
// shop data manager, the machine handler).
class ShopMachineSettings : public engine::Asset {
public:
    std::string productName;
    std::string machineID;  // the record is saved under "Shop_" + machineID
    engine::Ref<engine::Sprite> icon;
    engine::Ref<engine::GameObject> prefab;  // the product that rides the machine
    int containerCapacity = 12;
    int maxProductCount = 600;
    float maxCountMultiplier = 1.0f;
    int unlockCost = 25;
    int basePrice = 5;
    int baseUpgradeCost = 20;
    float priceMultiplier = 1.08f;
    float upgradeCostMultiplier = 1.2f;
    std::vector<int> starUpgrades;    // machine levels that earn a star; the last is the highest level
    std::vector<std::string> levels;  // cargo-level scene names, in playing order

    const std::string& ProductName() const { return productName; }
    const std::string& MachineID() const { return machineID; }
    engine::Sprite* Icon() const { return icon.get(); }
    engine::GameObject* Prefab() const { return prefab.get(); }
    int ContainerCapacity() const { return containerCapacity; }
    int MaxProductCount() const { return maxProductCount; }
    float MaxCountMultiplier() const { return maxCountMultiplier; }
    int UnlockCost() const { return unlockCost; }
    int BasePrice() const { return basePrice; }
    int BaseUpgradeCost() const { return baseUpgradeCost; }
    float PriceMultiplier() const { return priceMultiplier; }
    float UpgradeCostMultiplier() const { return upgradeCostMultiplier; }
    const std::vector<int>& StarUpgrades() const { return starUpgrades; }
    const std::vector<std::string>& Levels() const { return levels; }

    // The save key of this machine's record.
    std::string SaveKey() const { return "Shop_" + machineID; }

    static void Describe(engine::TypeInfo<ShopMachineSettings>& type);
};

}  // namespace Shop::Products::Base
