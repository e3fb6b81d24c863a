/*
 * Gathers static channels through which buttons and screens reach their listeners without either
 * side knowing the other. A click enters through a static function, which raises its channel at
 * once with the pointer it was given; nothing is stored, checked or queued here. Channels without
 * such a function, such as those for next and retry, can only be raised on the channel itself.
 */
#pragma once
#include "engine/core/Channel.h"
#include "engine/core/Math.h"
#include "framework/events/ChannelTypes.h"

namespace Brackwell::Events {

// Clicks and screens of the interface, heard across the level and the shop.
class UIEvents {
public:
    UIEvents() = delete;

    // Raised directly by the level-end screen.
    inline static engine::Channel<> OnLevelEndMainButtonClicked;
    inline static engine::Channel<> OnNextLevelClicked;
    inline static engine::Channel<> OnRetryLevelClicked;

    inline static engine::Channel<> OnShopUpgradeShow;
    // The leading :: starts the name lookup at the global namespace, so a UI namespace inside
    // Brackwell cannot be picked up instead.
    inline static engine::Channel<::UI::Shop::ShopUpgradeItem*> OnShopUpgradeButtonClicked;
    inline static engine::Channel<Shop::Products::Base::ShopMachineSettings*> OnRefillButtonClicked;
    inline static engine::Channel<> OnSyncAlertBadges;
    inline static engine::Channel<Shop::Actors::Customers::Base::CustomerSettings*> OnAcceptVIPJobClicked;
    inline static engine::Channel<> OnSkipVIPJobClicked;
    inline static engine::Channel<> OnOutsideCloseButtonClicked;

    // Raised directly by the hint pointer: its position plus its blocker offset.
    inline static engine::Channel<engine::Vector3> onHintPointerShow;
    inline static engine::Channel<> onHintPointerHide;

    static void ShopUpgradeShow() { OnShopUpgradeShow.Raise(); }
    static void ShopUpgradeButtonClicked(::UI::Shop::ShopUpgradeItem* item) { OnShopUpgradeButtonClicked.Raise(item); }
    static void RefillButtonClicked(Shop::Products::Base::ShopMachineSettings* settings) {
        OnRefillButtonClicked.Raise(settings);
    }
    // The function is singular and its channel plural; both mean the same request, which carries
    // no badge to single out.
    static void SyncAlertBadge() { OnSyncAlertBadges.Raise(); }
    static void AcceptVIPJobClicked(Shop::Actors::Customers::Base::CustomerSettings* settings) {
        OnAcceptVIPJobClicked.Raise(settings);
    }
    static void SkipVIPJobClicked() { OnSkipVIPJobClicked.Raise(); }
    static void OutsideCloseButtonClicked() { OnOutsideCloseButtonClicked.Raise(); }
};

}  // namespace Brackwell::Events
