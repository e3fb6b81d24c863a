#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/machines/ShopMachineHandler.h"
#include "framework/data/ShopMachineSettings.h"

#include <vector>

namespace Shop::Managers {

// The shop scene's registry of machines. It hides every machine when it
// wakes, announces the shop's machines one second after each enable, and
// shows and initializes each machine whose saved level is above 0, at every
// load of the shop data and when a machine is bought.
class ShopMachineManager : public engine::Behaviour {
public:
    using MachineSettings = Products::Base::ShopMachineSettings;
    using Handler = Machines::ShopMachineHandler;

    // Designer-set.
    std::vector<engine::Ref<MachineSettings>> machineSettings;  // in announced order
    std::vector<engine::Ref<Handler>> machineHandlers;          // locked machines included
    std::vector<engine::Ref<engine::MeshRenderer>> outlines;    // entry i: placeholder of handler i

    static ShopMachineManager* Instance() { return _instance.get(); }
    const std::vector<engine::Ref<Handler>>& MachineHandlers() const { return machineHandlers; }

    // The machine-speed total (percent) last announced in the shop, for a
    // machine that starts after the announcement.
    float MachineUpgrades() const { return _machineUpgrades; }

    void DelayedInitialize();
    void Initialize();
    void UnlockMachine(MachineSettings* settings, int level);

    static void Describe(engine::TypeInfo<ShopMachineManager>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnApplyMachineUpgrade(float total) { _machineUpgrades = total; }

    float _machineUpgrades = 0.0f;
    inline static engine::Ref<ShopMachineManager> _instance;
};

}  // namespace Shop::Managers
