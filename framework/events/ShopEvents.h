/*
 * Gathers the shop's channels in one place, so that code raising an announcement and code hearing
 * it need not know each other. Each static function hands its arguments unchanged to the Raise of
 * one channel; nothing is stored, checked or clamped on the way. The two grabber job channels have
 * no such function. Machines, settings and offers travel as pointers to types that are only
 * declared here, which keeps the shop's own headers out.
 */
#pragma once
#include "engine/core/Channel.h"
#include "framework/events/ChannelTypes.h"

#include <vector>

namespace Events {

// The shop's own announcements: its open and paused states, machines, stock,
// upgrades and the trips to cargo levels. Only the static lists are used: the
// class is never placed on an object.
class ShopEvents {
public:
    using MachineSettings = Shop::Products::Base::ShopMachineSettings;
    using CustomerSettings = Shop::Actors::Customers::Base::CustomerSettings;

    ShopEvents() = delete;

    // Inline static gives each list a single instance for the whole program, however many files
    // include this header.
    inline static engine::Channel<> OnShopOpen;
    inline static engine::Channel<> OnShopActive;
    inline static engine::Channel<> OnShopInactive;
    inline static engine::Channel<> OnShopDataLoaded;
    // The vector arrives by reference and belongs to the raiser; a listener that needs the list
    // after the raise must copy it.
    inline static engine::Channel<const std::vector<MachineSettings*>&> OnInitializeMachineSettings;
    inline static engine::Channel<MachineSettings*> OnMachineUnlock;
    inline static engine::Channel<Shop::Machines::ShopMachineHandler*> OnMachineUpgradeShow;
    inline static engine::Channel<MachineSettings*, int> OnMachineUpgradePurchased;  // settings, new level
    inline static engine::Channel<MachineSettings*, float> OnSetStockProgress;       // stock / maximum, 0 to 1
    inline static engine::Channel<bool> OnShopBoost;
    // Raised directly by the continuity manager's load sequence.
    inline static engine::Channel<> OnGrabberJobStarted;
    inline static engine::Channel<> OnGrabberJobEnded;
    inline static engine::Channel<MachineSettings*> OnLoadNextGrabLevel;
    inline static engine::Channel<CustomerSettings*> OnLoadVIPLevel;
    // Carries a count with no machine, unlike OnSetProductCount, so a listener has to know by
    // other means which stock is meant.
    inline static engine::Channel<int> OnAddProductCount;
    inline static engine::Channel<MachineSettings*, int> OnSetProductCount;
    // The offers themselves (rows are matched to them by identity).
    inline static engine::Channel<const std::vector<ShopInfoSettingsUpgrade*>&> OnInitializeShopUpgrades;
    // Raised directly by the upgrade screen's monitor (UpgradeAvailable exists, unused).
    inline static engine::Channel<bool> OnShopUpgradeAvailable;
    // Neither the type nor the name tells whether the number is a running total or a single step;
    // raiser and listeners must agree on that.
    inline static engine::Channel<int> OnApplyAdditionalWorkerUpgrade;
    inline static engine::Channel<int> OnApplyAdditionalCustomerUpgrade;
    inline static engine::Channel<float> OnApplyMachineUpgrade;
    inline static engine::Channel<float> OnApplyWorkerMovementUpgrade;
    inline static engine::Channel<float> OnApplyCustomerMovementUpgrade;

    // Keeps no open or active flag, so a repeated call raises again; LevelEvents, by contrast,
    // ignores repeats of its guarded steps.
    static void ShopOpen() { OnShopOpen.Raise(); }
    static void ShopActive() { OnShopActive.Raise(); }
    static void ShopInactive() { OnShopInactive.Raise(); }
    static void ShopDataLoaded() { OnShopDataLoaded.Raise(); }
    static void InitializeMachineSettings(const std::vector<MachineSettings*>& settings) {
        OnInitializeMachineSettings.Raise(settings);
    }
    static void MachineUnlock(MachineSettings* settings) { OnMachineUnlock.Raise(settings); }
    static void MachineUpgradeShow(Shop::Machines::ShopMachineHandler* machine) { OnMachineUpgradeShow.Raise(machine); }
    // Takes the level reached, not the one left: a purchase from level 3 to 4 passes 4.
    static void MachineUpgradePurchased(MachineSettings* settings, int newLevel) {
        OnMachineUpgradePurchased.Raise(settings, newLevel);
    }
    // The value goes out as given, so callers pass a fraction: 150 in stock out of a maximum of
    // 600 is 0.25, not 25.
    static void SetStockProgress(MachineSettings* settings, float percentage) {
        OnSetStockProgress.Raise(settings, percentage);
    }
    static void ShopBoost(bool boost) { OnShopBoost.Raise(boost); }
    static void LoadNextGrabLevel(MachineSettings* settings) { OnLoadNextGrabLevel.Raise(settings); }
    static void LoadVIPLevel(CustomerSettings* settings) { OnLoadVIPLevel.Raise(settings); }
    static void AddProductCount(int count) { OnAddProductCount.Raise(count); }
    static void SetProductCount(MachineSettings* settings, int count) { OnSetProductCount.Raise(settings, count); }
    // Pass pointers to the original offers, since copies would have other addresses and match no
    // row.
    static void InitializeShopUpgrades(const std::vector<ShopInfoSettingsUpgrade*>& upgrades) {
        OnInitializeShopUpgrades.Raise(upgrades);
    }
    static void UpgradeAvailable(bool isAvailable) { OnShopUpgradeAvailable.Raise(isAvailable); }
    static void ApplyAdditionalWorkerUpgrade(int count) { OnApplyAdditionalWorkerUpgrade.Raise(count); }
    static void ApplyAdditionalCustomerUpgrade(int count) { OnApplyAdditionalCustomerUpgrade.Raise(count); }
    static void ApplyMachineUpgrade(float amount) { OnApplyMachineUpgrade.Raise(amount); }
    static void ApplyWorkerMovementUpgrade(float amount) { OnApplyWorkerMovementUpgrade.Raise(amount); }
    static void ApplyCustomerMovementUpgrade(float amount) { OnApplyCustomerMovementUpgrade.Raise(amount); }
};

}  // namespace Events
