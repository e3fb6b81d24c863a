#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/data/SavedRecords.h"
#include "shop/managers/ShopInfoSettings.h"

#include <vector>

namespace UI::Shop {
class ShopUpgradeItem;
}

namespace Shop::Managers {

// The shop-wide upgrades: which offers were bought, the four totals they add
// up to, and the boost that adds 100 % to every speed while it runs. Totals
// are announced on their own events so machines, workers and customers
// adapt; what was bought is saved under "Upgrades", the boost never.
//
// What was bought and whether the boost runs are kept apart and the totals
// are derived from both, so reloading the record during a boost keeps the
// boost, and a boost switched on twice still adds 100 once.
class ShopUpgradesManager : public engine::Behaviour {
public:
    using Record = Brackwell::Manager::Data::Types::ShopUpgradesData;
    using Offer = ShopInfoSettings::Upgrade;

    static ShopUpgradesManager* Instance() { return _instance.get(); }

    int TotalAdditionalCustomers() const { return _boughtCustomers; }
    int TotalAdditionalWorkers() const { return _boughtWorkers; }
    // Percent, the boost's share included.
    float TotalMachineUpgrades() const { return _boughtMachine + BoostShare(); }
    float TotalWorkerMovementUpgrades() const { return _boughtWorkerSpeed + BoostShare(); }
    float TotalCustomerMovementUpgrades() const { return BoostShare(); }
    bool IsBoosted() const { return _boosted; }
    const std::vector<int>& ActiveUpgradesIndexes() const { return activeUpgradesIndexes; }

    void LoadData();
    void OnShopUpgrade(::UI::Shop::ShopUpgradeItem* item);
    void UpdateActiveUpgrades(::UI::Shop::ShopUpgradeItem* item);
    void SaveData();
    // The offers still on sale, in sale order. A saved index that no longer
    // names an offer (the shop lost offers since the save) is skipped.
    std::vector<Offer*> GetActiveUpgrades() const;
    void OnBoost(bool enable);
    void ClearShopUpgradeData();

    static void Describe(engine::TypeInfo<ShopUpgradesManager>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float BoostShare() const { return _boosted ? 100.0f : 0.0f; }
    Record DefaultRecord() const;

    std::vector<Offer*> _upgrades;
    int _boughtCustomers = 0;
    int _boughtWorkers = 0;
    float _boughtMachine = 0.0f;
    float _boughtWorkerSpeed = 0.0f;
    bool _boosted = false;
    std::vector<int> activeUpgradesIndexes;

    inline static engine::Ref<ShopUpgradesManager> _instance;
};

}  // namespace Shop::Managers
