/*
 * Brings the scene's machines from hidden to running. Awake switches every set handler off, and
 * UnlockMachine is the one place here that switches them on again. It is reached two ways:
 * Initialize passes it each active machine from ShopDataManager after a data load, and the
 * purchase event calls it directly with the new level. Handlers that are already initialized are
 * skipped, so both paths can repeat in any order.
 */
#include "shop/machines/ShopMachineManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/ShopEvents.h"
#include "shop/managers/ShopDataManager.h"

#include <fmt/format.h>

namespace Shop::Managers {

using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::ShopEvents;

void ShopMachineManager::Describe(engine::TypeInfo<ShopMachineManager>& type) {
    type.Base<engine::Behaviour>()
        .Field("machineSettings", &ShopMachineManager::machineSettings)
        .Field("machineHandlers", &ShopMachineManager::machineHandlers)
        .Field("outlines", &ShopMachineManager::outlines)
        .Operation("DelayedInitialize", &ShopMachineManager::DelayedInitialize)
        .Operation("Initialize", &ShopMachineManager::Initialize);
}

void ShopMachineManager::Awake() {
    _instance = engine::Ref<ShopMachineManager>(this);
    // The two lists are paired by index, and a mismatch is logged but tolerated. With 5 handlers
    // and 3 outlines, handlers 3 and 4 unlock without hiding anything.
    if (outlines.size() < machineHandlers.size())
        CustomLogger::LogWarning(this, fmt::format("{} machines but only {} outlines: a machine without one keeps no "
                                                   "placeholder to hide",
                                                   machineHandlers.size(), outlines.size()));
    for (size_t i = 0; i < machineHandlers.size(); ++i) {
        Handler* handler = machineHandlers[i].get();
        if (!handler) {
            CustomLogger::LogWarning(this, fmt::format("machineHandlers/{} is not set", i));
            continue;
        }
        handler->SetAvailability(false);
        handler->gameObject().SetActive(false);
    }
}

void ShopMachineManager::OnEnable() {
    ShopEvents::OnShopDataLoaded.Add(this, &ShopMachineManager::Initialize);
    ShopEvents::OnMachineUpgradePurchased.Add(this, &ShopMachineManager::UnlockMachine);
    ShopEvents::OnApplyMachineUpgrade.Add(this, &ShopMachineManager::OnApplyMachineUpgrade);
    // Every enable announces again: after a trip the records are read anew
    // and the machines that went uninitialized come back.
    Invoke(&ShopMachineManager::DelayedInitialize, 1.0f);
}

void ShopMachineManager::OnDisable() {
    ShopEvents::OnShopDataLoaded.Remove(this, &ShopMachineManager::Initialize);
    ShopEvents::OnMachineUpgradePurchased.Remove(this, &ShopMachineManager::UnlockMachine);
    ShopEvents::OnApplyMachineUpgrade.Remove(this, &ShopMachineManager::OnApplyMachineUpgrade);
}

// The list keeps the designer's order, and an unset entry goes out as null, so listeners must
// check each pointer. CustomerManager takes just the first entry.
void ShopMachineManager::DelayedInitialize() {
    std::vector<MachineSettings*> announced;
    announced.reserve(machineSettings.size());
    for (const auto& settings : machineSettings) announced.push_back(settings.get());
    ShopEvents::InitializeMachineSettings(announced);
}

// Level 0 marks a machine whose level is already in the record, so UnlockMachine writes nothing
// back.
void ShopMachineManager::Initialize() {
    ShopDataManager* data = ShopDataManager::Instance();
    if (!data) return;
    for (MachineSettings* settings : data->GetActiveMachines()) UnlockMachine(settings, 0);
}

void ShopMachineManager::UnlockMachine(MachineSettings* settings, int level) {
    if (!settings) return;
    // A purchase is heard by the data manager too; its listener may come
    // after this one, and the handler initializes from the record, so the
    // new level goes into the record first (writing it twice is harmless).
    if (level > 0) {
        ShopDataManager* data = ShopDataManager::Instance();
        // If the record holds 1 and level 2 is bought, 1 < 2 writes it. If the data manager heard
        // the event first, 2 < 2 is false and the write is skipped.
        if (data && data->GetMachineLevel(settings) < level) data->OnUpgradeMachineLevel(settings, level);
    }
    for (size_t i = 0; i < machineHandlers.size(); ++i) {
        Handler* handler = machineHandlers[i].get();
        // Handlers are matched by the settings object itself. The loop does not stop at a match,
        // so two handlers sharing one settings object both unlock. An upgrade to a running machine
        // changes nothing here beyond the record.
        if (!handler || handler->settings.get() != settings || handler->IsInitialized()) continue;
        handler->gameObject().SetActive(true);
        handler->Initialize();
        if (i < outlines.size() && outlines[i]) outlines[i]->gameObject().SetActive(false);
    }
}

}  // namespace Shop::Managers

ENGINE_COMPONENT(Shop::Managers::ShopMachineManager)
