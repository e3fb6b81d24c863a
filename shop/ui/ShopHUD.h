#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/events/ChannelTypes.h"

namespace UI::Shop::HUD {

class ShopHUDButton;

// The heads-up bar. On the onboarding shop its buttons pop in one after
// another as one designated machine climbs levels; on every other shop they
// stay hidden.
class ShopHUD : public engine::Behaviour {
public:
    using MachineSettings = ::Shop::Products::Base::ShopMachineSettings;

    // Designer-set.
    engine::Ref<ShopHUDButton> upgradeButton;
    engine::Ref<ShopHUDButton> shopButton;
    engine::Ref<ShopHUDButton> buildButton;
    engine::Ref<ShopHUDButton> boostButton;
    bool isOnboardingLevel = false;  // set from the shop's settings at the first frame
    engine::Ref<MachineSettings> machineSettings;
    int upgradeButtonShowLevel = 3;
    int buildButtonShowLevel = 15;
    int boostButtonShowLevel = 20;

    void InitializeOnboardingButtons();
    void SetButtonStatus(MachineSettings* settings, int level);
    int MachineLevel() const { return _machineLevel; }

    static void Describe(engine::TypeInfo<ShopHUD>& type);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _machineLevel = 0;
};

}  // namespace UI::Shop::HUD
