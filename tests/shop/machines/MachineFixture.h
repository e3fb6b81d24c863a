#pragma once
#include "engine/core/GameObject.h"
#include "framework/events/ShopEvents.h"
#include "shop/machines/ShopMachineHandler.h"
#include "shop/machines/ShopMachineManager.h"
#include "tests/shop/data/ShopFixture.h"

namespace shop_tests {

using Shop::Machines::ShopMachineHandler;
using Shop::Managers::ShopMachineManager;

// A shop built in code: the data service, a manager and one handler per
// machine, each on its own object, plus an outline per machine.
class MachineFixture : public ShopFixture {
protected:
    ShopMachineHandler& AddMachine(MachineSettings& settings) {
        auto& go = tw->Create("Machine_" + settings.machineID);
        auto& handler = go.AddComponent<ShopMachineHandler>();
        handler.settings = engine::Ref<MachineSettings>(&settings);
        _pending.push_back(&settings);
        _handlers.push_back(&handler);
        return handler;
    }

    // Makes the manager (inactive first, so its fields are set before it wakes).
    ShopMachineManager& MakeManager() {
        Data();
        auto& go = tw->Create("Machines");
        go.SetActive(false);
        auto& manager = go.AddComponent<ShopMachineManager>();
        for (size_t i = 0; i < _handlers.size(); ++i) {
            manager.machineSettings.emplace_back(_pending[i]);
            manager.machineHandlers.emplace_back(_handlers[i]);
            auto& outline = tw->Create("Outline_" + _pending[i]->machineID);
            manager.outlines.emplace_back(&outline.AddComponent<engine::MeshRenderer>());
        }
        go.SetActive(true);
        return manager;
    }

    // The handler initialized straight from a saved record, no manager.
    ShopMachineHandler& ReadyMachine(MachineSettings& settings, const MachineRecord& record) {
        Save(settings, record);
        ShopMachineHandler& handler = AddMachine(settings);
        Data();
        ::Events::ShopEvents::InitializeMachineSettings(_pending);
        handler.Initialize();
        return handler;
    }

    std::vector<MachineSettings*> _pending;
    std::vector<ShopMachineHandler*> _handlers;
};

}  // namespace shop_tests
