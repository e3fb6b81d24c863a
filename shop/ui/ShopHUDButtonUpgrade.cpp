/*
 * Opens the upgrade screen on a click and marks the button while an upgrade is available. The
 * availability event drives SetBadgeActive, which sets the badge and may add the hint pointer.
 * Start loads the two flags that decide on the pointer, so it has to come before the first
 * availability event for them to count.
 */
#include "shop/ui/ShopHUDButtonUpgrade.h"

#include "engine/scene/FieldTraits.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/ui/AlertBadgeUI.h"
#include "shop/ui/HintPointerUI.h"

using Brackwell::Events::UIEvents;
using Events::ShopEvents;

namespace UI::Shop::HUD {

void ShopHUDButtonUpgrade::Describe(engine::TypeInfo<ShopHUDButtonUpgrade>& t) {
    t.Base<ShopHUDButton>().Operation("SetBadgeActive", &ShopHUDButtonUpgrade::SetBadgeActive);
}

void ShopHUDButtonUpgrade::Awake() {
    ShopHUDButton::Awake();
    _alertBadge = GetComponentInChildren<AlertBadgeUI>(true);
    _hintPointer = GetComponentInChildren<HintPointerUI>(true);
}

void ShopHUDButtonUpgrade::Start() {
    ShopHUDButton::Start();
    // The stored value is only read in this class. Within a visit, the flag in memory is what
    // keeps the hint from coming twice.
    _upgradeHintShown =
        Brackwell::Utilities::Data::DataUtility::Load(Brackwell::Manager::Data::DataKey::SHOP_ONBOARDING_UPGRADE, false);
    _isOnboardingLevel = ::Shop::Managers::ShopInfoManager::Instance()->Info()->IsForOnboarding();
}

void ShopHUDButtonUpgrade::OnEnable() { ShopEvents::OnShopUpgradeAvailable.Add(this, &ShopHUDButtonUpgrade::SetBadgeActive); }

void ShopHUDButtonUpgrade::OnDisable() {
    ShopEvents::OnShopUpgradeAvailable.Remove(this, &ShopHUDButtonUpgrade::SetBadgeActive);
}

void ShopHUDButtonUpgrade::OnButtonClicked() {
    if (_hintPointer) _hintPointer->Hide();
    UIEvents::ShopUpgradeShow();
}

void ShopHUDButtonUpgrade::SetBadgeActive(bool isActive) {
    // An event that comes while the button is still hidden takes the hiding path below and is not
    // remembered, so the badge waits for the next event.
    if (isActive && IsShown()) {
        if (_alertBadge) _alertBadge->Show();
        if (!_upgradeHintShown && _isOnboardingLevel) {
            // Set before the event goes out, so an availability event raised in response would not
            // start the hint again.
            _upgradeHintShown = true;
            if (_hintPointer) _hintPointer->Show();
            ShopEvents::MachineUpgradeShow(nullptr);
        }
        return;
    }
    if (_alertBadge) _alertBadge->Hide();
    if (_hintPointer) _hintPointer->Hide();
}

}  // namespace UI::Shop::HUD

ENGINE_COMPONENT(UI::Shop::HUD::ShopHUDButtonUpgrade)
