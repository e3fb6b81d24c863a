/*
 * Reveals the bar's buttons by the level of one machine. Start finds out whether this is the
 * onboarding shop and asks each button to hide; the data-loaded event then applies the saved level
 * and purchase events the new ones, both through SetButtonStatus. Both handlers test the flag that
 * Start sets, so Start has to come before the data-loaded event for the saved level to count.
 */
#include "shop/ui/ShopHUD.h"

#include "engine/scene/FieldTraits.h"
#include "framework/data/ShopMachineSettings.h"
#include "framework/events/ShopEvents.h"
#include "shop/managers/ShopDataManager.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/ui/ShopHUDButton.h"

#include <algorithm>

using Events::ShopEvents;
using ::Shop::Managers::ShopDataManager;

namespace UI::Shop::HUD {

void ShopHUD::Describe(engine::TypeInfo<ShopHUD>& t) {
    t.Base<engine::Behaviour>()
        .Field("upgradeButton", &ShopHUD::upgradeButton)
        .Field("shopButton", &ShopHUD::shopButton)
        .Field("buildButton", &ShopHUD::buildButton)
        .Field("boostButton", &ShopHUD::boostButton)
        .Field("isOnboardingLevel", &ShopHUD::isOnboardingLevel)
        .Field("machineSettings", &ShopHUD::machineSettings)
        .Field("upgradeButtonShowLevel", &ShopHUD::upgradeButtonShowLevel)
        .Field("buildButtonShowLevel", &ShopHUD::buildButtonShowLevel)
        .Field("boostButtonShowLevel", &ShopHUD::boostButtonShowLevel)
        .Operation("InitializeOnboardingButtons", &ShopHUD::InitializeOnboardingButtons);
}

void ShopHUD::Start() {
    // Needs the ShopInfoManager and its info to be in place by the first frame.
    isOnboardingLevel = ::Shop::Managers::ShopInfoManager::Instance()->Info()->IsForOnboarding();
    // In the base ShowButton, a hide sets the scale to 0 in no time on a button not yet shown and
    // is ignored by one already shown.
    for (const auto& button : {upgradeButton, shopButton, buildButton, boostButton})
        if (button) button->ShowButton(false);
}

void ShopHUD::OnEnable() {
    ShopEvents::OnShopDataLoaded.Add(this, &ShopHUD::InitializeOnboardingButtons);
    ShopEvents::OnMachineUpgradePurchased.Add(this, &ShopHUD::SetButtonStatus);
}

void ShopHUD::OnDisable() {
    ShopEvents::OnShopDataLoaded.Remove(this, &ShopHUD::InitializeOnboardingButtons);
    ShopEvents::OnMachineUpgradePurchased.Remove(this, &ShopHUD::SetButtonStatus);
}

void ShopHUD::InitializeOnboardingButtons() {
    if (!isOnboardingLevel || !machineSettings) return;
    ShopDataManager* data = ShopDataManager::Instance();
    if (!data) return;
    // A designated machine the shop never announced has no saved level to
    // go by (asking would only warn): the bar waits for its purchases.
    const auto& known = data->MachineDatas();
    if (std::none_of(known.begin(), known.end(),
                     [this](const auto& entry) { return entry.Settings.get() == machineSettings.get(); }))
        return;
    SetButtonStatus(machineSettings.get(), data->GetMachineLevel(machineSettings.get()));
}

void ShopHUD::SetButtonStatus(MachineSettings* settings, int level) {
    // Machines are compared by identity, so a purchase for another machine leaves both the stored
    // level and the buttons as they are.
    if (!isOnboardingLevel || !settings || settings != machineSettings.get()) return;
    _machineLevel = level;
    // With the default thresholds of 3, 15 and 20, level 16 shows upgrade and build but not boost.
    // The comparison includes the threshold itself, so level 3 is enough for upgrade.
    if (upgradeButton) upgradeButton->ShowButton(level >= upgradeButtonShowLevel);
    // This button has no threshold: no level shows it.
    if (shopButton) shopButton->ShowButton(false);
    if (buildButton) buildButton->ShowButton(level >= buildButtonShowLevel);
    if (boostButton) boostButton->ShowButton(level >= boostButtonShowLevel);
}

}  // namespace UI::Shop::HUD

ENGINE_COMPONENT(UI::Shop::HUD::ShopHUD)
