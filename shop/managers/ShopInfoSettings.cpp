/*
 * Picks VIP jobs for the shop and reports mistakes in its settings asset. Describe names the
 * fields the engine can fill, OnLoaded looks the loaded values over, and the two getters choose a
 * job from the list. Mistakes are logged and left as they are, so callers still have to expect
 * null jobs and percentages out of range.
 */
#include "shop/managers/ShopInfoSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldTraits.h"

#include <fmt/format.h>

void ShopInfoSettingsUpgrade::Describe(engine::TypeInfo<ShopInfoSettingsUpgrade>& type) {
    type.Field("settings", &ShopInfoSettingsUpgrade::settings).Field("cost", &ShopInfoSettingsUpgrade::cost);
}

ShopInfoSettings::VIPSettings* ShopInfoSettings::GetVIPSettings(int index) const {
    const int count = static_cast<int>(vipCustomerSettings.size());
    // Must come before the wrap below, which would otherwise divide by zero.
    if (count == 0) {
        engine::Log::Warning(path() + ": the shop has no VIP jobs (vipCustomerSettings is empty)");
        return nullptr;
    }
    int at = index;
    if (index < 0 || index >= count) {
        // The % operator keeps the sign of its left operand, so count is added and the remainder
        // taken again to bring negatives into range. With 3 jobs, index 4 gives 1, and index -1
        // gives -1, then 2, then 2.
        at = ((index % count) + count) % count;
        engine::Log::Warning(fmt::format("{}: VIP job {} is past the {} jobs of the shop; offering job {}", path(),
                                         index, count, at));
    }
    VIPSettings* job = vipCustomerSettings[static_cast<size_t>(at)].get();
    if (!job) engine::Log::Warning(fmt::format("{}: VIP job {} is not set", path(), at));
    return job;
}

ShopInfoSettings::VIPSettings* ShopInfoSettings::GetRandomVIPSettings() const {
    // Leaves quietly on an empty list, without the warning GetVIPSettings would log, and so never
    // draws from an empty range. An unset entry can still be drawn, so null is possible for a shop
    // with jobs too.
    if (vipCustomerSettings.empty()) return nullptr;
    return GetVIPSettings(engine::Random::Range(0, static_cast<int>(vipCustomerSettings.size())));
}

void ShopInfoSettings::OnLoaded() {
    if (stockPercentageToRefill < 0 || stockPercentageToRefill > 100)
        engine::Log::Warning(fmt::format("{}.json at /stockPercentageToRefill: {} is outside 0 to 100", path(),
                                         stockPercentageToRefill));
    if (stockPercentageRequirement < 0.0f || stockPercentageRequirement > 100.0f)
        engine::Log::Warning(fmt::format("{}.json at /stockPercentageRequirement: {} is outside 0 to 100", path(),
                                         stockPercentageRequirement));
    // Entries are reported by their zero-based position, the same number GetVIPSettings takes, and
    // stay in the list so that later jobs keep their index.
    for (size_t i = 0; i < vipCustomerSettings.size(); ++i)
        if (!vipCustomerSettings[i])
            engine::Log::Warning(fmt::format("{}.json at /vipCustomerSettings/{}: no VIP job", path(), i));
    for (size_t i = 0; i < upgrades.size(); ++i)
        if (!upgrades[i].settings)
            engine::Log::Warning(fmt::format("{}.json at /upgrades/{}/settings: no upgrade", path(), i));
}

void ShopInfoSettings::Describe(engine::TypeInfo<ShopInfoSettings>& type) {
    type.Base<engine::Asset>()
        .Field("icon", &ShopInfoSettings::icon)
        .Field("shopName", &ShopInfoSettings::shopName)
        .Field("openingCost", &ShopInfoSettings::openingCost)
        .Field("startingMoney", &ShopInfoSettings::startingMoney)
        .Field("stockPercentageToRefill", &ShopInfoSettings::stockPercentageToRefill)
        .Field("isForOnboarding", &ShopInfoSettings::isForOnboarding)
        .Field("customerInitialCapacity", &ShopInfoSettings::customerInitialCapacity)
        .Field("customerSpawnDelay", &ShopInfoSettings::customerSpawnDelay)
        .Field("customerSpawnInterval", &ShopInfoSettings::customerSpawnInterval)
        .Field("customerPrefab", &ShopInfoSettings::customerPrefab)
        .Field("customerCountRequirement", &ShopInfoSettings::customerCountRequirement)
        .Field("stockPercentageRequirement", &ShopInfoSettings::stockPercentageRequirement)
        .Field("vipCustomerPrefab", &ShopInfoSettings::vipCustomerPrefab)
        .Field("vipCustomerSettings", &ShopInfoSettings::vipCustomerSettings)
        .Field("upgrades", &ShopInfoSettings::upgrades);
}

ENGINE_STRUCT(ShopInfoSettingsUpgrade)
ENGINE_ASSET(ShopInfoSettings)

