#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "framework/events/ChannelTypes.h"

namespace Brackwell::Events {

// Clicks and screens of the interface, heard across the level and the shop.
class UIEvents {
public:
    UIEvents() = delete;

    // Raised directly by the level-end screen.
    inline static engine::Event<> OnLevelEndMainButtonClicked;
    inline static engine::Event<> OnNextLevelClicked;
    inline static engine::Event<> OnRetryLevelClicked;

    inline static engine::Event<> OnShopUpgradeShow;
    inline static engine::Event<::UI::Shop::ShopUpgradeItem*> OnShopUpgradeButtonClicked;
    inline static engine::Event<Shop::Products::Base::ShopMachineSettings*> OnRefillButtonClicked;
    inline static engine::Event<> OnSyncAlertBadges;
    inline static engine::Event<Shop::Actors::Customers::Base::CustomerSettings*> OnAcceptVIPJobClicked;
    inline static engine::Event<> OnSkipVIPJobClicked;
    inline static engine::Event<> OnOutsideCloseButtonClicked;

    // Raised directly by the hint pointer: its position plus its blocker offset.
    inline static engine::Event<engine::Vector3> onHintPointerShow;
    inline static engine::Event<> onHintPointerHide;

    static void ShopUpgradeShow() { OnShopUpgradeShow.Raise(); }
    static void ShopUpgradeButtonClicked(::UI::Shop::ShopUpgradeItem* item) { OnShopUpgradeButtonClicked.Raise(item); }
    static void RefillButtonClicked(Shop::Products::Base::ShopMachineSettings* settings) {
        OnRefillButtonClicked.Raise(settings);
    }
    static void SyncAlertBadge() { OnSyncAlertBadges.Raise(); }
    static void AcceptVIPJobClicked(Shop::Actors::Customers::Base::CustomerSettings* settings) {
        OnAcceptVIPJobClicked.Raise(settings);
    }
    static void SkipVIPJobClicked() { OnSkipVIPJobClicked.Raise(); }
    static void OutsideCloseButtonClicked() { OnOutsideCloseButtonClicked.Raise(); }
};

}  // namespace Brackwell::Events
