#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/events/ChannelTypes.h"
#include "shop/managers/CustomerSettings.h"
#include "shop/managers/ShopUpgradeSettings.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

// One upgrade offer of a shop: the upgrade and its price. The channels name
// it ahead of its definition, so it lives at namespace scope and the shop's
// settings call it ShopInfoSettings::Upgrade.
struct ShopInfoSettingsUpgrade {
    engine::Ref<Shop::Upgrades::ShopUpgradeSettings> settings;
    int cost = 0;

    static void Describe(engine::TypeInfo<ShopInfoSettingsUpgrade>& type);
};

// The shop as a whole: its name and icon, the opening money, when stock asks
// for a refill, how customers and VIPs arrive, the VIP jobs in offer order
// and the shop-wide upgrade offers. content/Settings/Shop/.
class ShopInfoSettings : public engine::Asset {
public:
    using Upgrade = ShopInfoSettingsUpgrade;
    using VIPSettings = Shop::Actors::Customers::Base::CustomerSettings;

    engine::Ref<engine::Sprite> icon;
    std::string shopName;
    int openingCost = 0;  // nothing reads it
    int startingMoney = 7;
    int stockPercentageToRefill = 30;  // 0 to 100
    bool isForOnboarding = false;
    int customerInitialCapacity = 3;
    float customerSpawnDelay = 1.0f;      // seconds
    float customerSpawnInterval = 10.0f;  // seconds
    engine::Ref<engine::GameObject> customerPrefab;
    int customerCountRequirement = 3;
    float stockPercentageRequirement = 0.0f;  // 0 to 100
    engine::Ref<engine::GameObject> vipCustomerPrefab;
    std::vector<engine::Ref<VIPSettings>> vipCustomerSettings;
    std::vector<Upgrade> upgrades;

    engine::Sprite* Icon() const { return icon.get(); }
    const std::string& ShopName() const { return shopName; }
    int OpeningCost() const { return openingCost; }
    int StartingMoney() const { return startingMoney; }
    int StockPercentageToRefill() const { return stockPercentageToRefill; }
    bool IsForOnboarding() const { return isForOnboarding; }
    int CustomerInitialCapacity() const { return customerInitialCapacity; }
    float CustomerSpawnDelay() const { return customerSpawnDelay; }
    float CustomerSpawnInterval() const { return customerSpawnInterval; }
    engine::GameObject* CustomerPrefab() const { return customerPrefab.get(); }
    int CustomerCountRequirement() const { return customerCountRequirement; }
    float StockPercentageRequirement() const { return stockPercentageRequirement; }
    engine::GameObject* VipCustomerPrefab() const { return vipCustomerPrefab.get(); }
    const std::vector<engine::Ref<VIPSettings>>& VipCustomerSettings() const { return vipCustomerSettings; }
    const std::vector<Upgrade>& Upgrades() const { return upgrades; }

    // The job at `index`. The jobs come round again after the last, so an
    // index past the end (a saved index of a list the designer has since
    // shortened) wraps, with a warning. Null, with a warning, when the shop
    // has no VIP jobs or the entry is unset.
    VIPSettings* GetVIPSettings(int index) const;
    // A job at a uniformly random index; null when there are none.
    VIPSettings* GetRandomVIPSettings() const;

    // Reports values outside their ranges and empty entries.
    void OnLoaded() override;

    static void Describe(engine::TypeInfo<ShopInfoSettings>& type);
};
