/*
 * Shows one machine's stock and reacts as it runs out or comes back. SetMachineSettings ties the
 * panel to a machine; from then on stock announcements reach SetFillAmount, which starts the bar's
 * tween and passes the rounded percentage to ShowRefillButton, and that switches between
 * OutOfStock and RefilledStock. A value that arrives during a fill is kept and applied by
 * OnFillEnded. Between OnShopInactive and OnShopActive stock values are ignored, so the shop must
 * be active again before new stock is announced.
 */
#include "shop/ui/ShopStocksUI.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/DataUtility.h"
#include "framework/data/ShopMachineSettings.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ShopDataManager.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/ui/AlertBadgeUI.h"
#include "shop/ui/HintPointerUI.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

using Brackwell::Events::UIEvents;
using Brackwell::Utilities::Data::DataUtility;
using Events::ShopEvents;
using ::Shop::Managers::ShopDataManager;
using ::Shop::Managers::ShopInfoManager;

namespace UI::Shop {

namespace {

// A stock fraction as the panel shows it: a broken announcement (0/0 from a
// machine without stock) reads as empty, never as NaN.
float DisplayFraction(float amount) { return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

// Rounds to a whole percent: 0.254 gives 25, while 0.004 gives 0 and so counts as out of stock in
// ShowRefillButton.
int Percent(float fraction) { return engine::Mathf::RoundToInt(fraction * 100.0f); }

}  // namespace

void ShopStocksUI::Describe(engine::TypeInfo<ShopStocksUI>& t) {
    t.Field("canvasGroup", &ShopStocksUI::canvasGroup)
        .Field("refillPopup", &ShopStocksUI::refillPopup)
        .Field("fillImage", &ShopStocksUI::fillImage)
        .Field("fillAmountTMP", &ShopStocksUI::fillAmountTMP)
        .Field("refillButton", &ShopStocksUI::refillButton)
        .Field("outOfStock", &ShopStocksUI::outOfStock)
        .Field("bubble", &ShopStocksUI::bubble)
        .Field("alertBadgeUI", &ShopStocksUI::alertBadgeUI)
        .Field("stockRefillPopup", &ShopStocksUI::stockRefillPopup)
        .Field("showDuration", &ShopStocksUI::showDuration)
        .Field("showDelay", &ShopStocksUI::showDelay)
        .Field("showEase", &ShopStocksUI::showEase)
        .Operation("RefillButtonClick", &ShopStocksUI::RefillButtonClick);
}

void ShopStocksUI::Start() {
    if (refillButton) {
        engine::Ref<ShopStocksUI> self(this);
        refillButton->onClick.AddListener([self] {
            if (self) self->RefillButtonClick();
        });
        // Flat until the first stock announcement says whether it is needed.
        refillButton->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    }
}

void ShopStocksUI::OnEnable() {
    ShopEvents::OnSetStockProgress.Add(this, &ShopStocksUI::SetFillAmount);
    ShopEvents::OnShopActive.Add(this, &ShopStocksUI::OnShopActive);
    ShopEvents::OnShopInactive.Add(this, &ShopStocksUI::OnShopInactive);
}

void ShopStocksUI::OnDisable() {
    ShopEvents::OnSetStockProgress.Remove(this, &ShopStocksUI::SetFillAmount);
    ShopEvents::OnShopActive.Remove(this, &ShopStocksUI::OnShopActive);
    ShopEvents::OnShopInactive.Remove(this, &ShopStocksUI::OnShopInactive);
    // The first announcement after the next enable fills slowly again.
    _initialFillDone = false;
    _hasDroppedAmount = false;
}

void ShopStocksUI::Show(bool show) {
    if (canvasGroup) canvasGroup->SetAlpha(show ? 1.0f : 0.0f);
}

void ShopStocksUI::SetMachineSettings(MachineSettings* settings, float initialFill) {
    // Set before SetFillAmount, which turns away values for a machine other than _settings; the
    // bar is emptied so that the first fill rises from 0.
    _settings = engine::Ref<MachineSettings>(settings);
    if (fillImage) fillImage->SetFillAmount(0.0f);
    SetFillAmount(settings, initialFill);
}

void ShopStocksUI::SetFillAmount(MachineSettings* settings, float amount) {
    // An announcement reaches each enabled panel, so one for another machine is dropped here, as
    // is a null machine, even on a panel that has none yet.
    if (_isShopInactive || !settings || settings != _settings.get()) return;
    ShopDataManager* data = ShopDataManager::Instance();
    if (data && settings == data->PreviousMachineSettings() && !_initialFillDone) ShowStockRefillPopup();
    engine::Image* bar = fillImage.get();
    if (bar && engine::Tweens::IsTweening(*bar)) {
        // The running fill is never cut short, but the latest news must not
        // be lost with it: the refill button and the out-of-stock state hang
        // on it, and no machine sends its stock again on its own.
        _droppedAmount = amount;
        // Only the last value is kept: if 0.4 and then 0.3 arrive during a fill, OnFillEnded
        // applies 0.3.
        _hasDroppedAmount = true;
        return;
    }
    _hasDroppedAmount = false;
    const float fraction = DisplayFraction(amount);
    const int percent = Percent(fraction);
    if (bar) {
        engine::Ref<engine::Text> label = fillAmountTMP;
        // SetTarget ties the tween to the bar, which is how IsTweening above and Kill in
        // OnShopInactive find it. The label follows the moving bar, so both change together, over
        // two seconds the first time and 0.05 seconds after that.
        engine::Tweens::To<float>([bar] { return bar->fillAmount(); },
                                  [bar](const float& v) { bar->SetFillAmount(v); }, fraction,
                                  _initialFillDone ? kFillSeconds : kFirstFillSeconds)
            .SetEase(engine::Ease::InSine)
            .SetId("Refill Progress")
            .SetTarget(*bar)
            .SetOwner(*this)
            .OnUpdate([bar, label] {
                if (label) label->SetText(fmt::format("{0}%", Percent(bar->fillAmount())));
            })
            .OnComplete([this] { OnFillEnded(); });
    } else if (fillAmountTMP) {
        fillAmountTMP->SetText(fmt::format("{0}%", percent));
    }
    // Uses the target percentage, not the bar's current one, so the button and the out-of-stock
    // state react as the fill starts.
    ShowRefillButton(percent);
    _initialFillDone = true;
}

void ShopStocksUI::OnFillEnded() {
    if (!_hasDroppedAmount) return;
    // Cleared before the call, because SetFillAmount may hold a value again and that flag must
    // survive.
    _hasDroppedAmount = false;
    SetFillAmount(_settings.get(), _droppedAmount);
}

void ShopStocksUI::ShowRefillButton(int percent) {
    if (_isShopInactive) return;
    if (percent == 0) {
        OutOfStock();
    } else {
        RefilledStock();
    }
    if (!refillButton) return;
    const int threshold = ShopInfoManager::Instance()->Info()->StockPercentageToRefill();
    // The threshold itself counts as low: with a threshold of 20, 20 percent shows the button and
    // 21 hides it.
    engine::TransformTweens::Scale(refillButton->transform(), percent <= threshold ? 1.0f : 0.0f, showDuration)
        .SetDelay(showDelay)
        .SetEase(showEase)
        .SetId("RefillButton");
}

void ShopStocksUI::OutOfStock() {
    // Announcements repeat, so the flag lets the marker, badge and hint start only on the change
    // from stocked to empty.
    if (_isOutOfStock) return;
    _isOutOfStock = true;
    if (outOfStock)
        engine::TransformTweens::Scale(*outOfStock, 1.0f, showDuration).SetEase(showEase).SetId("OutOfStock");
    if (bubble) bubble->SetLocalScale({0.0f, 0.0f, 0.0f});
    ShowExclamationMark(true);
    // Read again each time because the panels share the key: a refill click on another one may
    // have ended the hint.
    _isRefillPopupShown = DataUtility::Load(kRefillHintKey, false);
    if (refillPopup && !_isRefillPopupShown && ShopInfoManager::Instance()->Info()->IsForOnboarding()) {
        // Activated before the lookup, which passes over inactive objects.
        refillPopup->SetActive(true);
        if (auto* hint = refillPopup->GetComponentInChildren<HintPointerUI>()) hint->Show();
    }
}

void ShopStocksUI::RefilledStock() {
    if (!_isOutOfStock) return;
    _isOutOfStock = false;
    ShowExclamationMark(false);
    if (outOfStock)
        engine::TransformTweens::Scale(*outOfStock, 0.0f, showDuration).SetEase(showEase).SetId("OutOfStock");
    if (bubble) engine::TransformTweens::Scale(*bubble, 1.0f, showDuration);
    if (refillPopup) {
        // Looked up while the popup is still active: an inactive one hides it.
        HintPointerUI* hint = refillPopup->GetComponentInChildren<HintPointerUI>();
        refillPopup->SetActive(false);
        if (hint) hint->Hide();
    }
}

void ShopStocksUI::ShowExclamationMark(bool show) {
    if (!alertBadgeUI) return;
    if (show) {
        alertBadgeUI->Show();
    } else {
        alertBadgeUI->Hide();
    }
}

void ShopStocksUI::ShowStockRefillPopup() {
    if (!stockRefillPopup) return;
    engine::Transform& popup = *stockRefillPopup;
    engine::Tweens::NewSequence()
        .Append(engine::TransformTweens::Scale(popup, 1.0f, 0.3f).SetEase(engine::Ease::OutBack))
        .AppendInterval(1.0f)
        .Append(engine::TransformTweens::Scale(popup, 0.0f, 0.2f).SetEase(engine::Ease::InQuad));
}

void ShopStocksUI::RefillButtonClick() {
    if (_isButtonClicked) return;
    // Stays set until OnShopActive, so a second click before then is ignored; setting it first
    // also covers a click raised by a listener.
    _isButtonClicked = true;
    UIEvents::RefillButtonClicked(_settings.get());
    ShowExclamationMark(false);
    if (!_isRefillPopupShown) {
        // The first refill click ends the hint for good: OutOfStock loads the saved flag and
        // leaves the popup shut.
        _isRefillPopupShown = true;
        DataUtility::Save(kRefillHintKey, true);
    }
}

void ShopStocksUI::OnShopInactive() {
    _isShopInactive = true;
    // What was announced before the trip is stale once it is over.
    _hasDroppedAmount = false;
    if (outOfStock) engine::Tweens::Kill(*outOfStock);
    // The bar's tween has to go too: a fill left running would make SetFillAmount hold the first
    // value after the trip.
    if (fillImage) engine::Tweens::Kill(*fillImage);
    if (refillButton) engine::Tweens::Kill(refillButton->transform());
}

void ShopStocksUI::OnShopActive() {
    _isShopInactive = false;
    _isButtonClicked = false;
    // RefillButtonClick hides the badge without clearing _isOutOfStock, so a machine that is still
    // empty gets it back here.
    ShowExclamationMark(_isOutOfStock);
}

}  // namespace UI::Shop

ENGINE_COMPONENT(UI::Shop::ShopStocksUI)
