/*
 * Brings the two speed percentages of an upgrade asset into range once it is loaded, and lists the
 * fields the engine can fill by name; the corrected values replace the loaded ones, so the getters
 * return them.
 */
#include "shop/managers/ShopUpgradeSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <fmt/format.h>

namespace Shop::Upgrades {

namespace {
// The value is the asset's own field, changed in place: 130 is logged and becomes 100, -5 becomes
// 0, and 25 comes back equal and returns without a warning.
void ClampPercent(const std::string& path, const char* field, float& value) {
    float clamped = engine::Mathf::Clamp(value, 0.0f, 100.0f);
    if (clamped == value) return;
    engine::Log::Warning(fmt::format("{}.json at /{}: {} is outside 0 to 100; using {}", path, field, value, clamped));
    value = clamped;
}
}  // namespace

void ShopUpgradeSettings::OnLoaded() {
    ClampPercent(path(), "machineSpeedIncrease", machineSpeedIncrease);
    ClampPercent(path(), "workerSpeedIncrease", workerSpeedIncrease);
}

void ShopUpgradeSettings::Describe(engine::TypeInfo<ShopUpgradeSettings>& type) {
    type.Base<engine::Asset>()
        .Field("icon", &ShopUpgradeSettings::icon)
        .Field("upgradeName", &ShopUpgradeSettings::upgradeName)
        .Field("description", &ShopUpgradeSettings::description)
        .Field("upgradeType", &ShopUpgradeSettings::upgradeType)
        .Field("machineSpeedIncrease", &ShopUpgradeSettings::machineSpeedIncrease)
        .Field("workerSpeedIncrease", &ShopUpgradeSettings::workerSpeedIncrease);
}

}  // namespace Shop::Upgrades

ENGINE_ASSET(Shop::Upgrades::ShopUpgradeSettings)
