#pragma once
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/DeveloperSettings.h"
#include "framework/core/Singleton.h"
#include "framework/data/SavedRecords.h"
#include "shop/managers/CustomerSettings.h"
#include "shop/managers/MachineData.h"
#include "framework/data/ShopMachineSettings.h"

#include <string>
#include <vector>

namespace Shop::Managers {

// The shop's persistent data hub, alive for the whole run. It keeps one
// record per announced machine (level, finished cargo levels, stock) and the
// VIP record, sends the player to a machine's next refill level or a VIP
// job's level through the continuity manager, turns the products won in a
// refill level into stock, and advances or retries a machine's level at the
// level-end screen's choice. Every change is written through at once.
class ShopDataManager : public Brackwell::Utilities::Singleton<ShopDataManager> {
public:
    using MachineSettings = Products::Base::ShopMachineSettings;
    using VIPSettings = Actors::Customers::Base::CustomerSettings;
    using MachineRecord = Brackwell::Manager::Data::Types::ShopMachineData;
    using VIPRecord = Brackwell::Manager::Data::Types::ShopCustomerVIPData;

    engine::Ref<Brackwell::Settings::DeveloperSettings> devSettings;  // designer-set

    // Saved machine level (0: locked), saved stock and maximum stock of an
    // announced machine. A machine that was never announced has no record:
    // it reads as locked and empty, with a warning.
    int GetMachineLevel(MachineSettings* settings);
    int GetProductCount(MachineSettings* settings);
    int GetMaxProductCount(MachineSettings* settings);
    // The announced machines whose saved level is above 0, in announced
    // order, each once.
    std::vector<MachineSettings*> GetActiveMachines() const;

    VIPRecord LoadVIPData();
    void SaveVIPData(const VIPRecord& newData);
    // Makes `settings` the machine whose level is running (the tutorial's).
    void OverrideActiveMachineSettings(MachineSettings* settings);

    const std::vector<MachineData>& MachineDatas() const { return _machineDatas; }
    VIPSettings* CustomerSettings() const { return _customerSettings.get(); }
    MachineSettings* PreviousMachineSettings() const { return _previousMachineSettings.get(); }
    MachineSettings* ActiveMachineSettings() const { return _activeMachineSettings.get(); }
    bool FailedLevel() const { return _failedLevel; }
    const std::string& LevelName() const { return _levelName; }
    const VIPRecord& VIPData() const { return _vipData; }

    // Channel listeners (public so that a caller that must be sure of the
    // order can apply one first; each is safe to repeat).
    void SetMachineSettings(const std::vector<MachineSettings*>& machineSettings);
    void LoadGrabLevel(MachineSettings* settings);
    void LoadVIPLevel(VIPSettings* settings);
    void OnAddProductCount(int count);
    void SetProductCount(MachineSettings* settings, int count);
    void OnUpgradeMachineLevel(MachineSettings* settings, int newLevel);
    void GrabLevelFinished();
    void RetryLevel();

    static void Describe(engine::TypeInfo<ShopDataManager>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelSucceeded() { _failedLevel = false; }
    void OnLevelFailed() { _failedLevel = true; }

    // The last entry for this asset, or null.
    MachineData* GetData(MachineSettings* settings);
    // The entry, or for a machine that was never announced its record read
    // from the store and kept from now on, so a write is never lost.
    MachineData* GetOrLoadData(MachineSettings* settings, const char* what);
    MachineRecord DefaultRecord();
    int InitialProductCount();
    void Write(MachineData& entry, const MachineRecord& record);
    void WarnNotAnnounced(MachineSettings* settings, const char* what);
    // The scene of the machine's next level: its list at the saved index,
    // modulo the list's length.
    std::string NextLevelOf(MachineSettings& settings, const MachineRecord& record);
    void CheckMachine(MachineSettings& settings);

    // Developer operations.
    void AddMoneyDebug(int money);
    void CompleteLevelDebug();
    void FailLevelDebug();
    void LoadGrabLevel0();
    void LoadGrabLevel1();
    void LoadGrabLevelAt(size_t index);
    void ClearData();

    std::vector<MachineData> _machineDatas;
    VIPRecord _vipData{0};
    std::string _levelName;
    engine::Ref<MachineSettings> _previousMachineSettings;
    std::vector<engine::Ref<MachineSettings>> machineSettings;
    engine::Ref<MachineSettings> _activeMachineSettings;
    engine::Ref<VIPSettings> _customerSettings;
    bool _failedLevel = false;
    bool _warnedNoDevSettings = false;
};

}  // namespace Shop::Managers
