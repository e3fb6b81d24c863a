#pragma once
#include "shop/ui/ShopHUDButton.h"

class AlertBadgeUI;
class HintPointerUI;

namespace UI::Shop::HUD {

// Opens the upgrade screen. Its badge says that an offer can be paid; on the
// onboarding shop, until the first upgrade is ever bought, the first such
// moment of a visit also points at it and closes the machine bubbles.
class ShopHUDButtonUpgrade : public ShopHUDButton {
public:
    void OnButtonClicked() override;
    void SetBadgeActive(bool isActive);

    static void Describe(engine::TypeInfo<ShopHUDButtonUpgrade>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<AlertBadgeUI> _alertBadge;
    engine::Ref<HintPointerUI> _hintPointer;
    bool _upgradeHintShown = false;
    bool _isOnboardingLevel = false;
};

}  // namespace UI::Shop::HUD
