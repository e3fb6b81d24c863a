/*
 * Describes a shop machine's settings to the engine, pairing each of the fourteen public fields
 * with its name, and registers the class as an asset type.
 */
#include "framework/data/ShopMachineSettings.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldTraits.h"

namespace Shop::Products::Base {

// Each name is a string separate from its member pointer, so renaming a member leaves the
// described name unchanged until the string is edited too.
void ShopMachineSettings::Describe(engine::TypeInfo<ShopMachineSettings>& type) {
    type.Base<engine::Asset>()
        .Field("productName", &ShopMachineSettings::productName)
        .Field("machineID", &ShopMachineSettings::machineID)
        .Field("icon", &ShopMachineSettings::icon)
        .Field("prefab", &ShopMachineSettings::prefab)
        .Field("containerCapacity", &ShopMachineSettings::containerCapacity)
        .Field("maxProductCount", &ShopMachineSettings::maxProductCount)
        .Field("maxCountMultiplier", &ShopMachineSettings::maxCountMultiplier)
        .Field("unlockCost", &ShopMachineSettings::unlockCost)
        .Field("basePrice", &ShopMachineSettings::basePrice)
        .Field("baseUpgradeCost", &ShopMachineSettings::baseUpgradeCost)
        .Field("priceMultiplier", &ShopMachineSettings::priceMultiplier)
        .Field("upgradeCostMultiplier", &ShopMachineSettings::upgradeCostMultiplier)
        .Field("starUpgrades", &ShopMachineSettings::starUpgrades)
        .Field("levels", &ShopMachineSettings::levels);
}

}  // namespace Shop::Products::Base

// Stands outside the namespace, so the type is spelled out in full.
ENGINE_ASSET(Shop::Products::Base::ShopMachineSettings)
