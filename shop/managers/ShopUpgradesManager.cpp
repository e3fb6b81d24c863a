/*
 * Keeps what the player has bought in shop-wide upgrades and announces the resulting totals. Awake
 * collects the shop's offers, LoadData restores the bought amounts and the offers still open, and
 * a click on an offer adds its bonus, closes it and saves. Purchases and boosts go out over the
 * ShopEvents channels as new totals, not as differences. Open offers are saved as positions in the
 * shop's list, so reordering that list changes what an old save means.
 */
#include "shop/managers/ShopUpgradesManager.h"

#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/ui/ShopUpgradeItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Shop::Managers {

using Brackwell::Events::UIEvents;
using Brackwell::Manager::Data::DataKey;
using Brackwell::Utilities::Data::DataUtility;
using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::ShopEvents;
using Upgrades::ShopUpgradeType;

namespace {

// A saved amount read back: counts and percentages below 0 (a damaged or
// hand-edited save) would slow machines to a stop, so they read as 0.
template <class T>
T NotNegative(T value, const char* what, ShopUpgradesManager* owner) {
    if (value >= T(0)) return value;
    CustomLogger::LogWarning(owner, fmt::format("The saved {} is {}; using 0", what, value));
    return T(0);
}

float NotNegativeFloat(float value, const char* what, ShopUpgradesManager* owner) {
    // Turns NaN, which is neither above nor below 0, into a negative number so that NotNegative
    // logs it and returns 0; the log then shows -1.
    if (std::isnan(value)) value = -1.0f;
    return NotNegative(value, what, owner);
}

}  // namespace

void ShopUpgradesManager::Describe(engine::TypeInfo<ShopUpgradesManager>& type) {
    type.Base<engine::Behaviour>()
        .Operation("LoadData", &ShopUpgradesManager::LoadData)
        .Operation("SaveData", &ShopUpgradesManager::SaveData)
        .Operation("ClearShopUpgradeData", &ShopUpgradesManager::ClearShopUpgradeData);
}

void ShopUpgradesManager::Awake() {
    _instance = engine::Ref<ShopUpgradesManager>(this);
    _upgrades.clear();
    // Stores addresses of entries inside the settings' own vector, so growing or shortening that
    // vector later could leave them dangling. UpdateActiveUpgrades relies on these addresses to
    // recognise an offer.
    for (Offer& offer : ShopInfoManager::Instance()->Info()->upgrades) _upgrades.push_back(&offer);
}

void ShopUpgradesManager::OnEnable() {
    ShopEvents::OnShopDataLoaded.Add(this, &ShopUpgradesManager::LoadData);
    ShopEvents::OnShopBoost.Add(this, &ShopUpgradesManager::OnBoost);
    UIEvents::OnShopUpgradeButtonClicked.Add(this, &ShopUpgradesManager::OnShopUpgrade);
}

void ShopUpgradesManager::OnDisable() {
    ShopEvents::OnShopDataLoaded.Remove(this, &ShopUpgradesManager::LoadData);
    ShopEvents::OnShopBoost.Remove(this, &ShopUpgradesManager::OnBoost);
    UIEvents::OnShopUpgradeButtonClicked.Remove(this, &ShopUpgradesManager::OnShopUpgrade);
}

// Nothing bought and every offer open: a shop with 3 offers starts with the indexes 0, 1 and 2. It
// reads _upgrades, so Awake has to have run first.
ShopUpgradesManager::Record ShopUpgradesManager::DefaultRecord() const {
    std::vector<int> all;
    for (int i = 0; i < static_cast<int>(_upgrades.size()); ++i) all.push_back(i);
    return Record(0, 0, 0.0f, 0.0f, std::move(all));
}

void ShopUpgradesManager::LoadData() {
    const Record record = DataUtility::Load(DataKey::UPGRADES, DefaultRecord());
    _boughtCustomers = NotNegative(record.AdditionalCustomer(), "number of extra customers", this);
    _boughtWorkers = NotNegative(record.AdditionalWorker(), "number of extra workers", this);
    _boughtMachine = NotNegativeFloat(record.MachineUpgrade(), "machine speed upgrade", this);
    _boughtWorkerSpeed = NotNegativeFloat(record.WorkerSpeedUpgrade(), "worker speed upgrade", this);
    activeUpgradesIndexes = record.ActiveUpgradesIndexes();

    // Announced only after the fields are filled, since GetActiveUpgrades reads
    // activeUpgradesIndexes. The totals are sent even when nothing was bought.
    ShopEvents::InitializeShopUpgrades(GetActiveUpgrades());
    ShopEvents::ApplyAdditionalCustomerUpgrade(TotalAdditionalCustomers());
    ShopEvents::ApplyAdditionalWorkerUpgrade(TotalAdditionalWorkers());
    ShopEvents::ApplyMachineUpgrade(TotalMachineUpgrades());
    ShopEvents::ApplyWorkerMovementUpgrade(TotalWorkerMovementUpgrades());
}

std::vector<ShopUpgradesManager::Offer*> ShopUpgradesManager::GetActiveUpgrades() const {
    std::vector<Offer*> offers;
    // Offers come in the order of the saved indexes. With 3 offers, index 2 is kept and 3 is
    // skipped; a skipped index stays in activeUpgradesIndexes and is written back by the next
    // save.
    for (int index : activeUpgradesIndexes) {
        if (index < 0 || index >= static_cast<int>(_upgrades.size())) {
            CustomLogger::LogWarning(this,
                                     fmt::format("The saved offer index {} names none of the shop's {} offers; "
                                                 "skipping it",
                                                 index, _upgrades.size()));
            continue;
        }
        offers.push_back(_upgrades[static_cast<size_t>(index)]);
    }
    return offers;
}

// The checks come before the first change, so a rejected click leaves the amounts, the open offers
// and the save untouched. The offer's cost is neither checked nor taken here.
void ShopUpgradesManager::OnShopUpgrade(::UI::Shop::ShopUpgradeItem* item) {
    if (!item || !item->Upgrade()) {
        CustomLogger::LogWarning(this, "An upgrade row without an offer was clicked; nothing is bought");
        return;
    }
    const Upgrades::ShopUpgradeSettings* settings = item->Upgrade()->settings.get();
    if (!settings) {
        CustomLogger::LogWarning(this, "The clicked offer has no upgrade settings; nothing is bought");
        return;
    }
    switch (settings->UpgradeType()) {
        case ShopUpgradeType::AdditionalCustomer:
            _boughtCustomers += 1;
            ShopEvents::ApplyAdditionalCustomerUpgrade(TotalAdditionalCustomers());
            break;
        case ShopUpgradeType::AdditionalWorker:
            _boughtWorkers += 1;
            ShopEvents::ApplyAdditionalWorkerUpgrade(TotalAdditionalWorkers());
            break;
        case ShopUpgradeType::MachineUpgrade:
            // Percentages add up rather than compound: two offers of 25 make 50 bought.
            _boughtMachine += settings->MachineSpeedIncrease();
            ShopEvents::ApplyMachineUpgrade(TotalMachineUpgrades());
            break;
        case ShopUpgradeType::WorkerMovementUpgrade:
            _boughtWorkerSpeed += settings->WorkerSpeedIncrease();
            ShopEvents::ApplyWorkerMovementUpgrade(TotalWorkerMovementUpgrades());
            break;
    }
    // Closed before saving, so the record holds the new bonus and the shortened list together.
    UpdateActiveUpgrades(item);
    SaveData();
}

void ShopUpgradesManager::UpdateActiveUpgrades(::UI::Shop::ShopUpgradeItem* item) {
    if (!item) return;
    for (int i = 0; i < static_cast<int>(_upgrades.size()); ++i) {
        // Compared by address, so two offers with equal contents stay distinct. Only the open list
        // shrinks while _upgrades keeps its positions: with 0, 1 and 2 open, buying offer 1 leaves
        // 0 and 2 naming the same offers as before.
        if (_upgrades[static_cast<size_t>(i)] != item->Upgrade()) continue;
        auto it = std::find(activeUpgradesIndexes.begin(), activeUpgradesIndexes.end(), i);
        if (it != activeUpgradesIndexes.end()) activeUpgradesIndexes.erase(it);
    }
}

void ShopUpgradesManager::SaveData() {
    DataUtility::Save(DataKey::UPGRADES, Record(_boughtCustomers, _boughtWorkers, _boughtMachine, _boughtWorkerSpeed,
                                                activeUpgradesIndexes));
}

void ShopUpgradesManager::OnBoost(bool enable) {
    // Set before the totals are asked for, so that any of them depending on it sees the new state.
    // SaveData does not store the boost.
    _boosted = enable;
    ShopEvents::ApplyMachineUpgrade(TotalMachineUpgrades());
    ShopEvents::ApplyWorkerMovementUpgrade(TotalWorkerMovementUpgrades());
    ShopEvents::ApplyCustomerMovementUpgrade(TotalCustomerMovementUpgrades());
}

void ShopUpgradesManager::ClearShopUpgradeData() {
    _boughtCustomers = 0;
    _boughtWorkers = 0;
    _boughtMachine = 0.0f;
    _boughtWorkerSpeed = 0.0f;
    activeUpgradesIndexes.clear();
    // With the stored record gone, the next LoadData falls back to DefaultRecord and reopens the
    // offers. No channel is raised here, so listeners keep the last totals they were sent.
    DataUtility::Delete(DataKey::UPGRADES);
}

}  // namespace Shop::Managers

ENGINE_COMPONENT(Shop::Managers::ShopUpgradesManager)
