/*
 * Keeps a record of level, stock and next cargo level for each machine, in memory and in the save,
 * and picks the scene for each trip. The announcement handled by SetMachineSettings comes first
 * and fills the list; lookups after that go through GetData or GetOrLoadData, and changes go out
 * through Write. LoadGrabLevel and LoadVIPLevel note whose trip it is, in _activeMachineSettings
 * or _customerSettings. OnAddProductCount, RetryLevel and GrabLevelFinished read that note to
 * decide where products go, what is replayed and which record moves on.
 */
#include "shop/managers/ShopDataManager.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "framework/core/CustomLogger.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "framework/level/TutorialLink.h"
#include "shop/managers/ShopContinuityManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace Shop::Managers {

using Brackwell::Events::LevelEvents;
using Brackwell::Events::UIEvents;
using Brackwell::Manager::Data::DataKey;
using Brackwell::Utilities::Data::DataUtility;
using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::CurrencyEvents;
using ::Events::ShopEvents;

void ShopDataManager::Describe(engine::TypeInfo<ShopDataManager>& type) {
    type.Base<engine::Behaviour>()
        .Field("devSettings", &ShopDataManager::devSettings)
        .Operation("AddMoneyDebug", &ShopDataManager::AddMoneyDebug)
        .Operation("CompleteLevelDebug", &ShopDataManager::CompleteLevelDebug)
        .Operation("FailLevelDebug", &ShopDataManager::FailLevelDebug)
        .Operation("LoadGrabLevel0", &ShopDataManager::LoadGrabLevel0)
        .Operation("LoadGrabLevel1", &ShopDataManager::LoadGrabLevel1)
        .Operation("ClearData", &ShopDataManager::ClearData)
        .Operation("GrabLevelFinished", &ShopDataManager::GrabLevelFinished)
        .Operation("RetryLevel", &ShopDataManager::RetryLevel);
}

void ShopDataManager::OnEnable() {
    LevelEvents::OnCompleted.Add(this, &ShopDataManager::OnLevelSucceeded);
    LevelEvents::OnFailed.Add(this, &ShopDataManager::OnLevelFailed);
    UIEvents::OnNextLevelClicked.Add(this, &ShopDataManager::GrabLevelFinished);
    UIEvents::OnRetryLevelClicked.Add(this, &ShopDataManager::RetryLevel);
    ShopEvents::OnInitializeMachineSettings.Add(this, &ShopDataManager::SetMachineSettings);
    ShopEvents::OnLoadNextGrabLevel.Add(this, &ShopDataManager::LoadGrabLevel);
    ShopEvents::OnLoadVIPLevel.Add(this, &ShopDataManager::LoadVIPLevel);
    ShopEvents::OnAddProductCount.Add(this, &ShopDataManager::OnAddProductCount);
    ShopEvents::OnSetProductCount.Add(this, &ShopDataManager::SetProductCount);
    ShopEvents::OnMachineUpgradePurchased.Add(this, &ShopDataManager::OnUpgradeMachineLevel);
    TutorialLink::OnOverrideActiveMachineSettings.Add(this, &ShopDataManager::OverrideActiveMachineSettings);
}

// Mirrors OnEnable line for line; a listener added there needs its removal here, or it stays
// registered while this component is disabled.
void ShopDataManager::OnDisable() {
    LevelEvents::OnCompleted.Remove(this, &ShopDataManager::OnLevelSucceeded);
    LevelEvents::OnFailed.Remove(this, &ShopDataManager::OnLevelFailed);
    UIEvents::OnNextLevelClicked.Remove(this, &ShopDataManager::GrabLevelFinished);
    UIEvents::OnRetryLevelClicked.Remove(this, &ShopDataManager::RetryLevel);
    ShopEvents::OnInitializeMachineSettings.Remove(this, &ShopDataManager::SetMachineSettings);
    ShopEvents::OnLoadNextGrabLevel.Remove(this, &ShopDataManager::LoadGrabLevel);
    ShopEvents::OnLoadVIPLevel.Remove(this, &ShopDataManager::LoadVIPLevel);
    ShopEvents::OnAddProductCount.Remove(this, &ShopDataManager::OnAddProductCount);
    ShopEvents::OnSetProductCount.Remove(this, &ShopDataManager::SetProductCount);
    ShopEvents::OnMachineUpgradePurchased.Remove(this, &ShopDataManager::OnUpgradeMachineLevel);
    TutorialLink::OnOverrideActiveMachineSettings.Remove(this, &ShopDataManager::OverrideActiveMachineSettings);
}

// ---- records ---------------------------------------------------------------

int ShopDataManager::InitialProductCount() {
    // Three sources in turn: the assigned asset, the game's own asset, then a default-constructed
    // DeveloperSettings. A failed lookup is tried again on each call, but the warning is given
    // once.
    if (!devSettings) {
        // A manager made on demand has no settings; the game's own asset serves.
        devSettings = engine::Resources::Load<Brackwell::Settings::DeveloperSettings>(
            Brackwell::Settings::DeveloperSettings::kResourcePath, true);
        if (!_warnedNoDevSettings) {
            _warnedNoDevSettings = true;
            CustomLogger::LogWarning(this, devSettings ? fmt::format("No devSettings assigned: using {}", devSettings->path())
                                                       : std::string("No devSettings assigned nor found: a new "
                                                                     "machine starts with the default stock"));
        }
    }
    return devSettings ? devSettings->initialProductCount : Brackwell::Settings::DeveloperSettings().initialProductCount;
}

ShopDataManager::MachineRecord ShopDataManager::DefaultRecord() { return MachineRecord(0, 0, InitialProductCount()); }

// Searches from the back, so if a machine was announced twice its last entry is the one read and
// written. The pointer leads into _machineDatas: don't keep it across an announcement, which
// clears the list.
MachineData* ShopDataManager::GetData(MachineSettings* settings) {
    if (!settings) return nullptr;
    for (auto it = _machineDatas.rbegin(); it != _machineDatas.rend(); ++it)
        if (it->Settings.get() == settings) return &*it;
    return nullptr;
}

void ShopDataManager::WarnNotAnnounced(MachineSettings* settings, const char* what) {
    CustomLogger::LogWarning(this, fmt::format("{}: machine {} was never announced", what,
                                               settings ? settings->path() : std::string("(none)")));
}

// For changes, which must not be lost: a machine that was never announced gets its record loaded
// and added here, while the plain getters only warn and answer 0. The added machine does not enter
// machineSettings, so GetActiveMachines won't list it.
MachineData* ShopDataManager::GetOrLoadData(MachineSettings* settings, const char* what) {
    if (!settings) {
        CustomLogger::LogWarning(this, fmt::format("{}: no machine given", what));
        return nullptr;
    }
    if (MachineData* entry = GetData(settings)) return entry;
    WarnNotAnnounced(settings, what);
    _machineDatas.emplace_back(settings, DataUtility::Load(settings->SaveKey(), DefaultRecord()));
    return &_machineDatas.back();
}

// Memory and save change together here, so no caller should set entry.Data itself. If the asset is
// gone there is no key to save under, and only the copy in memory changes.
void ShopDataManager::Write(MachineData& entry, const MachineRecord& record) {
    entry.Data = record;
    if (MachineSettings* settings = entry.Settings.get()) DataUtility::Save(settings->SaveKey(), record);
}

// Only warns; the machine is still taken on. An empty level name passes without a warning because
// ShopContinuityManager plays the test scene for it.
void ShopDataManager::CheckMachine(MachineSettings& settings) {
    if (settings.machineID.empty())
        CustomLogger::LogWarning(this, fmt::format("{} has no machineID: its record shares the key \"Shop_\"",
                                                   settings.path()));
    if (settings.levels.empty())
        CustomLogger::LogWarning(this, fmt::format("{} lists no cargo levels: a refill plays the test scene",
                                                   settings.path()));
    for (size_t i = 0; i < settings.levels.size(); ++i) {
        const std::string& level = settings.levels[i];
        if (!level.empty() && !engine::ProjectSettings::HasScene(level))
            CustomLogger::LogWarning(this, fmt::format("{}.json at /levels/{}: \"{}\" is not in the scene catalogue",
                                                       settings.path(), i, level));
    }
}

void ShopDataManager::SetMachineSettings(const std::vector<MachineSettings*>& announced) {
    // Unset machines keep their slot here though they get no record below, so positions match the
    // announcement and LoadGrabLevelAt has to test for them.
    machineSettings.assign(announced.begin(), announced.end());
    _machineDatas.clear();
    for (size_t i = 0; i < announced.size(); ++i) {
        MachineSettings* settings = announced[i];
        if (!settings) {
            CustomLogger::LogWarning(this, fmt::format("Machine {} of the announcement is not set: skipped", i));
            continue;
        }
        CheckMachine(*settings);
        _machineDatas.emplace_back(settings, DataUtility::Load(settings->SaveKey(), DefaultRecord()));
    }
    // Loaded ahead of ShopDataLoaded, so listeners to that event find the machine records and the
    // VIP record both ready.
    _vipData = LoadVIPData();
    ShopEvents::ShopDataLoaded();
}

int ShopDataManager::GetMachineLevel(MachineSettings* settings) {
    if (MachineData* entry = GetData(settings)) return entry->Data._machineLevel;
    WarnNotAnnounced(settings, "GetMachineLevel");
    return 0;
}

int ShopDataManager::GetProductCount(MachineSettings* settings) {
    if (MachineData* entry = GetData(settings)) return entry->Data._productCount;
    WarnNotAnnounced(settings, "GetProductCount");
    return 0;
}

// Each entry of starUpgrades that the level has reached counts one star. Level 10 with thresholds
// 5, 10 and 20 gives 2 stars; at containerCapacity 5 the bonus is 10, a multiplier of 0.25 makes
// it 2.5, and a maxProductCount of 20 brings 22.5, cut to 22. An unannounced machine is worked out
// at level 0.
int ShopDataManager::GetMaxProductCount(MachineSettings* settings) {
    if (!settings) return 0;
    MachineData* entry = GetData(settings);
    if (!entry) WarnNotAnnounced(settings, "GetMaxProductCount");
    const int level = entry ? entry->Data._machineLevel : 0;
    int stars = 0;
    for (int starLevel : settings->starUpgrades)
        if (level >= starLevel) ++stars;
    // The star bonus is a whole number of crates; the rest is single precision.
    const float bonus = static_cast<float>(settings->containerCapacity * stars);
    const float total = settings->maxCountMultiplier * bonus + static_cast<float>(settings->maxProductCount);
    return static_cast<int>(total);
}

// Machines above level 0, in the order announced. One that was announced twice is listed once,
// hence the search in active.
std::vector<ShopDataManager::MachineSettings*> ShopDataManager::GetActiveMachines() const {
    std::vector<MachineSettings*> active;
    for (const auto& ref : machineSettings) {
        MachineSettings* settings = ref.get();
        if (!settings || std::find(active.begin(), active.end(), settings) != active.end()) continue;
        // The last entry of an asset is its record.
        for (auto it = _machineDatas.rbegin(); it != _machineDatas.rend(); ++it) {
            if (it->Settings.get() != settings) continue;
            if (it->Data._machineLevel > 0) active.push_back(settings);
            // Stops at the first match from the back whatever its level, so an older entry of the
            // same machine can't make it count as active.
            break;
        }
    }
    return active;
}

ShopDataManager::VIPRecord ShopDataManager::LoadVIPData() { return DataUtility::Load(DataKey::SHOP_VIP, VIPRecord(0)); }

void ShopDataManager::SaveVIPData(const VIPRecord& newData) {
    _vipData = newData;
    DataUtility::Save(DataKey::SHOP_VIP, newData);
}

// Changes only who receives the products and whose record GrabLevelFinished writes; no level is
// loaded, and _levelName and _customerSettings stay as they are.
void ShopDataManager::OverrideActiveMachineSettings(MachineSettings* settings) {
    _activeMachineSettings = engine::Ref<MachineSettings>(settings);
}

// Stores the count as given, with no limit applied; OnAddProductCount does its clamping before it
// calls this.
void ShopDataManager::SetProductCount(MachineSettings* settings, int count) {
    MachineData* entry = GetOrLoadData(settings, "SetProductCount");
    if (!entry) return;
    MachineRecord record = entry->Data;
    record._productCount = count;
    Write(*entry, record);
}

// newLevel replaces the old level, it is not added to it. The record is copied first so that stock
// and level index are written back unchanged.
void ShopDataManager::OnUpgradeMachineLevel(MachineSettings* settings, int newLevel) {
    MachineData* entry = GetOrLoadData(settings, "OnUpgradeMachineLevel");
    if (!entry) return;
    MachineRecord record = entry->Data;
    record._machineLevel = newLevel;
    Write(*entry, record);
}

void ShopDataManager::OnAddProductCount(int count) {
    // A VIP job pays money, not stock.
    if (_customerSettings) return;
    MachineSettings* active = _activeMachineSettings.get();
    if (!active) {
        CustomLogger::LogWarning(this, fmt::format("{} products arrived while no machine's level runs: dropped", count));
        return;
    }
    // Comes before GetMaxProductCount so that an unannounced machine has its entry by then, and
    // the limit is worked out from its saved level, not from 0.
    MachineData* entry = GetOrLoadData(active, "OnAddProductCount");
    if (!entry) return;
    // Summed in 64 bits, so a huge count can't overflow int before it is clamped.
    const int64_t sum = static_cast<int64_t>(entry->Data._productCount) + count;
    // A negative limit is raised to 0 to keep the clamp's bounds in order. With 18 in stock and a
    // limit of 22, 10 arriving products give 28, stored as 22; a count of -30 gives -12, stored as
    // 0.
    const int64_t maximum = std::max(0, GetMaxProductCount(active));
    SetProductCount(active, static_cast<int>(std::clamp<int64_t>(sum, 0, maximum)));
}

// ---- trips to cargo levels -------------------------------------------------

std::string ShopDataManager::NextLevelOf(MachineSettings& settings, const MachineRecord& record) {
    // A count of 0 has to leave early, as the modulo below would divide by zero. The empty name
    // returned makes ShopContinuityManager use its test scene.
    const int count = static_cast<int>(settings.levels.size());
    if (count == 0) {
        CustomLogger::LogWarning(this, fmt::format("{} lists no cargo levels: playing the test scene", settings.path()));
        return {};
    }
    // Non-negative even for a damaged saved index.
    const int index = ((record._levelIndex % count) + count) % count;
    // The saved index just keeps counting and is wrapped only here, so the list starts over after
    // its last level: with 3 levels, 7 gives 1 and -1 gives 2.
    return settings.levels[static_cast<size_t>(index)];
}

// Machine and VIP job exclude each other: each loader sets its own and clears the other, which is
// how the rest of the class tells the two kinds of trip apart.
void ShopDataManager::LoadGrabLevel(MachineSettings* settings) {
    if (!settings) {
        CustomLogger::LogWarning(this, "LoadGrabLevel: no machine given");
        return;
    }
    _activeMachineSettings = engine::Ref<MachineSettings>(settings);
    _customerSettings.Reset();
    // Outlasts the trip: GrabLevelFinished clears the active machine but leaves this one set.
    _previousMachineSettings = engine::Ref<MachineSettings>(settings);
    MachineData* entry = GetOrLoadData(settings, "LoadGrabLevel");
    _levelName = NextLevelOf(*settings, entry ? entry->Data : DefaultRecord());
    if (ShopContinuityManager* continuity = ShopContinuityManager::Instance()) continuity->LoadSceneAdditive(_levelName);
}

void ShopDataManager::LoadVIPLevel(VIPSettings* settings) {
    if (!settings) {
        CustomLogger::LogWarning(this, "LoadVIPLevel: no VIP job given");
        return;
    }
    _activeMachineSettings.Reset();
    _customerSettings = engine::Ref<VIPSettings>(settings);
    _previousMachineSettings.Reset();
    // Kept for the way back, when GrabLevelFinished unloads by this name. An empty one works too,
    // as load and unload both turn it into the test scene.
    _levelName = settings->level;
    if (ShopContinuityManager* continuity = ShopContinuityManager::Instance()) continuity->LoadSceneAdditive(_levelName);
}

// Replays the same level because the saved index moves only in GrabLevelFinished. The loaders set
// up the trip state afresh, and the load sequence unloads the level just played before loading it
// again. With no trip noted nothing happens.
void ShopDataManager::RetryLevel() {
    if (MachineSettings* active = _activeMachineSettings.get()) {
        LoadGrabLevel(active);
    } else if (VIPSettings* job = _customerSettings.get()) {
        LoadVIPLevel(job);
    }
}

void ShopDataManager::GrabLevelFinished() {
    int advance = 1;
    // While a tutorial handler is set the level is reported to it and the machine's index stays
    // put, so the tutorial doesn't use up one of the machine's levels.
    if (TutorialLink::Handler()) {
        LevelEvents::ShopLevelCompleted();
        advance = 0;
    }
    if (MachineSettings* active = _activeMachineSettings.get()) {
        // Won or lost, a finished level moves on; only a retry replays it.
        if (MachineData* entry = GetOrLoadData(active, "GrabLevelFinished")) {
            MachineRecord record = entry->Data;
            record._levelIndex += advance;
            // Saved before the trip back is even requested, so the step to the next level holds
            // whatever becomes of the unload.
            Write(*entry, record);
        }
        _activeMachineSettings.Reset();
    }
    ShopContinuityManager* continuity = ShopContinuityManager::Instance();
    if (!continuity) return;
    // The tutorial has no shop waiting underneath, so the first shop scene is loaded in its place;
    // after any other level the shop is still there and only the level goes.
    if (continuity->IsTutorialLevel()) continuity->LoadShop(0);
    else continuity->UnloadScene(_levelName);
}

// ---- developer operations --------------------------------------------------

void ShopDataManager::AddMoneyDebug(int money) { CurrencyEvents::AddMoney(money); }
void ShopDataManager::CompleteLevelDebug() { LevelEvents::Completed(); }
void ShopDataManager::FailLevelDebug() { LevelEvents::Failed(); }
void ShopDataManager::LoadGrabLevel0() { LoadGrabLevelAt(0); }
void ShopDataManager::LoadGrabLevel1() { LoadGrabLevelAt(1); }

void ShopDataManager::LoadGrabLevelAt(size_t index) {
    if (index >= machineSettings.size() || !machineSettings[index]) {
        CustomLogger::LogWarning(this, fmt::format("No machine {} was announced", index));
        return;
    }
    // Goes through the refill button's event instead of calling LoadGrabLevel, so its other
    // listeners run as well, such as the one in ShopContinuityManager that clears the VIP flag.
    UIEvents::RefillButtonClicked(machineSettings[index].get());
}

// Deletes the saved records of the announced machines only. The VIP record stays, and so do the
// copies in memory until the next announcement; a Write before then saves that machine's key
// again.
void ShopDataManager::ClearData() {
    for (const auto& ref : machineSettings)
        if (MachineSettings* settings = ref.get()) DataUtility::Delete(settings->SaveKey());
}

}  // namespace Shop::Managers

ENGINE_COMPONENT(Shop::Managers::ShopDataManager)
