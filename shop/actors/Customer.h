#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/data/ShopMachineSettings.h"
#include "framework/utilities/MaterialPresetGroup.h"
#include "framework/utilities/MaterialSetRandomizer.h"
#include "shop/actors/ActorBase.h"

#include <array>
#include <optional>
#include <vector>

namespace Shop::Actors::Customers::UI {
class CustomerHUD;
}

namespace Shop::Actors::Customers::Base {

enum class CustomerType { Normal = 0, VIP = 1, Special = 2 };

// A normal customer's visit: walk in to its arrival point and on to the order
// point, wait for a worker, show the order, receive the crate, walk to the
// leave point and out, then deactivate for good (never destroyed or reused).
class Customer : public ActorBase {
public:
    using ShopMachineSettings = Products::Base::ShopMachineSettings;
    using Outfit = std::array<std::optional<Utilities::MaterialPresetGroup>, 2>;

    // Designer-set ("customerType" in data: no field may be called "type").
    CustomerType type = CustomerType::Normal;

    static void Describe(engine::TypeInfo<Customer>& type);

    ShopMachineSettings* MachineSettings() const { return _machineSettings.get(); }
    const Outfit& MaterialPresetGroups() const { return _materialPresetGroups; }
    int ArrivalPointIndex() const { return _arrivalPointIndex; }
    std::vector<engine::Transform*> Targets() const;
    bool HasArrived() const { return _hasArrived; }
    bool HasPlacedOrder() const { return _hasPlacedOrder; }
    bool HasReceivedOrder() const { return _hasReceivedOrder; }
    UI::CustomerHUD* HUD() const { return _hud.get(); }

    // Sets up the visit and starts walking in; before the first frame.
    void Init(ShopMachineSettings* machineSettings, const Outfit& materialPresetGroups,
              const std::vector<engine::Transform*>& targets);
    void PlaceOrder();
    void ReceiveOrder();
    void SetArrivalPointIndex(int index) { _arrivalPointIndex = index; }
    // The waypoint being walked to; none past the end of the list.
    engine::Transform* GetTarget();
    void SetUpgradedMovementSpeed(float moveSpeedUpgrades);

    void Enter();
    void Arrive();
    void OnArrived();
    void Leave();
    void Exit();
    void OnExitCompleted();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Ref<ShopMachineSettings> _machineSettings;
    int _targetIndex = 0;
    engine::Ref<engine::Transform> _currentTarget;
    int _arrivalPointIndex = -1;
    std::vector<engine::Ref<engine::Transform>> _targets;
    Outfit _materialPresetGroups;
    engine::Ref<UI::CustomerHUD> _hud;
    std::vector<engine::Ref<Utilities::MaterialSetRandomizer>> _setRandomizers;
    bool _hasArrived = false;
    bool _hasPlacedOrder = false;
    bool _hasReceivedOrder = false;
};

}  // namespace Shop::Actors::Customers::Base
