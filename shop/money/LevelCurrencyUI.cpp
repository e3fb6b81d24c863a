/*
 * Feeds a text label from two sources: the total carried by each money event, and the balance
 * pulled from CurrencyManager once the shop data is loaded. Both end in OnUpdateMoneyTotal, which
 * formats the number and writes it.
 */
#include "shop/money/LevelCurrencyUI.h"

#include "engine/scene/FieldTraits.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/ui/BigNumberSuffix.h"
#include "shop/money/CurrencyManager.h"

namespace UI {

using ::Events::CurrencyEvents;
using ::Events::ShopEvents;

void LevelCurrencyUI::Describe(engine::TypeInfo<LevelCurrencyUI>& type) {
    type.Base<engine::Behaviour>().Field("moneyTMP", &LevelCurrencyUI::moneyTMP);
}

void LevelCurrencyUI::OnEnable() {
    ShopEvents::OnShopDataLoaded.Add(this, &LevelCurrencyUI::OnReady);
    CurrencyEvents::OnUpdateMoneyTotal.Add(this, &LevelCurrencyUI::OnUpdateMoneyTotal);
}

void LevelCurrencyUI::OnDisable() {
    ShopEvents::OnShopDataLoaded.Remove(this, &LevelCurrencyUI::OnReady);
    CurrencyEvents::OnUpdateMoneyTotal.Remove(this, &LevelCurrencyUI::OnUpdateMoneyTotal);
}

// Covers a balance announced before this display subscribed: CurrencyManager raises its loaded
// total from Awake and raises the next one only when money changes.
void LevelCurrencyUI::OnReady() {
    // A shop without a money manager has no balance to show.
    if (CurrencyManager* money = CurrencyManager::Instance()) OnUpdateMoneyTotal(money->CurrentTotal());
}

void LevelCurrencyUI::OnUpdateMoneyTotal(int totalValue) {
    if (engine::Text* label = moneyTMP.get()) label->SetText(Utilities::BigNumberSuffix::Convert(totalValue));
}

}  // namespace UI

ENGINE_COMPONENT(UI::LevelCurrencyUI)
