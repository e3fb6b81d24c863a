#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/events/ChannelTypes.h"

#include <vector>

namespace engine {
class Camera;
}

namespace UI::Shop {

class MachineUpgradeButton;

// Puts a button beside every machine of the shop, locked or not, on the
// screen point over its upgrade position. The buttons come once, with the
// first order or the shop's opening, and stay where they were put.
class MachineUpgradeButtonHandler : public engine::Behaviour {
public:
    using Customer = ::Shop::Actors::Customers::Base::Customer;

    engine::Ref<MachineUpgradeButton> upgradeButtonPrefab;  // designer-set

    void InitializeButton(Customer* customer);
    const std::vector<engine::Ref<MachineUpgradeButton>>& UpgradeButtons() const { return _upgradeButtons; }

    static void Describe(engine::TypeInfo<MachineUpgradeButtonHandler>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShopOpen() { InitializeButton(nullptr); }

    std::vector<engine::Ref<MachineUpgradeButton>> _upgradeButtons;
    engine::Ref<engine::Camera> _cam;
    bool _isInitialized = false;
};

}  // namespace UI::Shop
