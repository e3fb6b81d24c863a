/*
 * Runs one row of the upgrade list from offer to purchase. Initialize fills the row from its offer
 * and notes the price; after that a money event makes UpdateButtonStatus compare the current
 * balance with that price and set the button and the price colour. OnButtonClicked checks the
 * balance once more, announces the sale and then spends the money. A row sells once, since nothing
 * here clears _isClicked.
 */
#include "shop/ui/ShopUpgradeItem.h"

#include "engine/scene/FieldTraits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/UIEvents.h"
#include "framework/ui/BigNumberSuffix.h"
#include "shop/money/CurrencyManager.h"

using Brackwell::Events::UIEvents;
using Events::CurrencyEvents;

namespace UI::Shop {

void ShopUpgradeItem::Describe(engine::TypeInfo<ShopUpgradeItem>& t) {
    t.Base<engine::Behaviour>()
        .Field("icon", &ShopUpgradeItem::icon)
        .Field("nameTMP", &ShopUpgradeItem::nameTMP)
        .Field("descriptionTMP", &ShopUpgradeItem::descriptionTMP)
        .Field("costTMP", &ShopUpgradeItem::costTMP)
        .Field("unavailableColor", &ShopUpgradeItem::unavailableColor)
        .Operation("OnButtonClicked", &ShopUpgradeItem::OnButtonClicked);
}

void ShopUpgradeItem::Awake() { _button = GetComponentInChildren<engine::Button>(true); }

void ShopUpgradeItem::Start() {
    if (!_button) return;
    engine::Ref<ShopUpgradeItem> self(this);
    _button->onClick.AddListener([self] {
        if (self) self->OnButtonClicked();
    });
}

void ShopUpgradeItem::OnEnable() {
    CurrencyEvents::OnAddMoney.Add(this, &ShopUpgradeItem::UpdateButtonStatus);
    CurrencyEvents::OnSpendMoney.Add(this, &ShopUpgradeItem::UpdateButtonStatus);
}

void ShopUpgradeItem::OnDisable() {
    CurrencyEvents::OnAddMoney.Remove(this, &ShopUpgradeItem::UpdateButtonStatus);
    CurrencyEvents::OnSpendMoney.Remove(this, &ShopUpgradeItem::UpdateButtonStatus);
}

void ShopUpgradeItem::Initialize(const ShopInfoSettings::Upgrade* upgrade) {
    _upgrade = upgrade;
    // A missing offer or settings asset leaves the icon, name and description as they are; without
    // an offer the cost is 0.
    const ::Shop::Upgrades::ShopUpgradeSettings* settings = upgrade ? upgrade->settings.get() : nullptr;
    if (settings) {
        if (icon) icon->sprite = settings->icon;
        if (nameTMP) nameTMP->SetText(settings->upgradeName);
        if (descriptionTMP) descriptionTMP->SetText(settings->description);
    }
    _cost = upgrade ? upgrade->cost : 0;
    if (costTMP) {
        // Read before UpdateButtonStatus, which may repaint the label in unavailableColor; this is
        // the colour it goes back to.
        _origUpgradePriceTMPColor = costTMP->color();
        costTMP->SetText("<sprite=0>" + ::Utilities::BigNumberSuffix::Convert(_cost));
    }
    UpdateButtonStatus(0);
}

void ShopUpgradeItem::UpdateButtonStatus(int /*amount*/) {
    if (!_currencyManager) _currencyManager = engine::Ref<CurrencyManager>(CurrencyManager::Instance());
    // The event's amount is ignored in favour of the full balance: with a cost of 100, a balance
    // of 100 is enough and 99 is not. Without a currency manager the row is unavailable.
    _isUpgradeAvailable = _currencyManager && _currencyManager->CurrentTotal() >= _cost;
    if (_button) _button->interactable = _isUpgradeAvailable;
    if (costTMP) costTMP->SetColor(_isUpgradeAvailable ? _origUpgradePriceTMPColor : unavailableColor);
}

void ShopUpgradeItem::OnButtonClicked() {
    if (_isClicked) return;
    // The row lit up at the last money event; a spend since (a machine bought
    // in between) may have taken the money. The upgrade is applied before the
    // price is taken, so it must not be granted on a balance that cannot pay.
    UpdateButtonStatus(0);
    if (!_isUpgradeAvailable) return;
    _isClicked = true;
    // ShopUpgradeUI answers by switching the row off, not destroying it, so _cost can still be
    // read on the next line.
    UIEvents::ShopUpgradeButtonClicked(this);
    CurrencyEvents::SpendMoney(_cost);
}

}  // namespace UI::Shop

ENGINE_COMPONENT(UI::Shop::ShopUpgradeItem)
