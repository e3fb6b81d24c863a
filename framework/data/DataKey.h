#pragma once

namespace Brackwell::Manager::Data {

// The keys of the save store. Each machine has its own key as well:
// "Shop_" followed by its machineID.
class DataKey {
public:
    static constexpr const char* PROGRESS = "Progress";
    static constexpr const char* MONEY = "Money";
    static constexpr const char* SHOP_PROGRESS = "ShopProgress";  // declared, unused by the game
    static constexpr const char* UPGRADES = "Upgrades";
    static constexpr const char* SHOP_VIP = "Shop_VIP";
    static constexpr const char* SHOP_ONBOARDING_INTRO = "Shop_Onboarding_Intro";
    static constexpr const char* SHOP_ONBOARDING_UPGRADE = "Shop_Onboarding_Upgrade";
    static constexpr const char* SHOP_ONBOARDING_REFILL = "Shop_Onboarding_Refill";
};

}  // namespace Brackwell::Manager::Data
