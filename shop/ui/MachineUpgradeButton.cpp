/*
 * Runs one machine's shop button: opening its bubble, selling the next level, and keeping prices,
 * stars, bar and badge in step with the balance. SetMachine ties it to a machine, looks up the
 * level and fills the bubble that level calls for; Awake must have gathered the stars by then. A
 * tap on the show button goes out as a shop event and comes back to open this button and close the
 * others, while balance changes arrive at UpdateButtonStatus. _machineLevel picks between the
 * bubbles; _upgradeCost and _isupgradeAvailable carry price and verdict into the purchase.
 */
#include "shop/ui/MachineUpgradeButton.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/AudioUtility.h"
#include "framework/core/CustomLogger.h"
#include "framework/data/ShopMachineSettings.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "framework/ui/BigNumberSuffix.h"
#include "shop/machines/ShopMachineHandler.h"
#include "shop/managers/ShopDataManager.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/money/CurrencyManager.h"
#include "shop/ui/AlertBadgeUI.h"
#include "shop/ui/HintPointerUI.h"
#include "shop/ui/MachineUpgradePrices.h"
#include "shop/ui/MachineUpgradeStar.h"

#include <fmt/format.h>

#include <algorithm>

using Brackwell::Events::UIEvents;
using Brackwell::Utilities::Debuggers::CustomLogger;
using Events::CurrencyEvents;
using Events::ShopEvents;

namespace UI::Shop {

namespace {

// The upgrade price and the unlock price both come through here, so they carry the same sprite
// tag; the crate price is converted without it.
std::string PriceText(int amount) { return "<sprite=0>" + ::Utilities::BigNumberSuffix::Convert(amount); }

}  // namespace

// Registers the designer-set members and the four operations by name. The running state, such as
// _machineLevel and _upgradeCost, stays out because Initialize and the update methods work it out
// again.
void MachineUpgradeButton::Describe(engine::TypeInfo<MachineUpgradeButton>& t) {
    t.Field("showButton", &MachineUpgradeButton::showButton)
        .Field("closeButton", &MachineUpgradeButton::closeButton)
        .Field("_showButtonImage", &MachineUpgradeButton::_showButtonImage)
        .Field("unavailableColor", &MachineUpgradeButton::unavailableColor)
        .Field("arrowSprite", &MachineUpgradeButton::arrowSprite)
        .Field("showUpgradeButtonPosY", &MachineUpgradeButton::showUpgradeButtonPosY)
        .Field("upgradeBubble", &MachineUpgradeButton::upgradeBubble)
        .Field("bubbleLeft", &MachineUpgradeButton::bubbleLeft)
        .Field("bubbleRight", &MachineUpgradeButton::bubbleRight)
        .Field("bubblePositionXRight", &MachineUpgradeButton::bubblePositionXRight)
        .Field("levelTMP", &MachineUpgradeButton::levelTMP)
        .Field("machineNameTMP", &MachineUpgradeButton::machineNameTMP)
        .Field("productPriceTMP", &MachineUpgradeButton::productPriceTMP)
        .Field("upgradePriceTMP", &MachineUpgradeButton::upgradePriceTMP)
        .Field("purchaseButton", &MachineUpgradeButton::purchaseButton)
        .Field("starsParent", &MachineUpgradeButton::starsParent)
        .Field("icon", &MachineUpgradeButton::icon)
        .Field("progressBarFill", &MachineUpgradeButton::progressBarFill)
        .Field("plusSprite", &MachineUpgradeButton::plusSprite)
        .Field("showUnlockButtonPosY", &MachineUpgradeButton::showUnlockButtonPosY)
        .Field("unlockBubble", &MachineUpgradeButton::unlockBubble)
        .Field("machineNameUnlockTMP", &MachineUpgradeButton::machineNameUnlockTMP)
        .Field("unlockCostTMP", &MachineUpgradeButton::unlockCostTMP)
        .Field("unlockButton", &MachineUpgradeButton::unlockButton)
        .Field("unlockSound", &MachineUpgradeButton::unlockSound)
        .Field("showDuration", &MachineUpgradeButton::showDuration)
        .Field("showDelay", &MachineUpgradeButton::showDelay)
        .Field("showEase", &MachineUpgradeButton::showEase)
        .Field("hideDuration", &MachineUpgradeButton::hideDuration)
        .Field("hideDelay", &MachineUpgradeButton::hideDelay)
        .Field("hideEase", &MachineUpgradeButton::hideEase)
        .Field("punchStrength", &MachineUpgradeButton::punchStrength)
        .Field("upgradePopupPrefab", &MachineUpgradeButton::upgradePopupPrefab)
        .Field("popupPosition", &MachineUpgradeButton::popupPosition)
        .Field("hintProductName", &MachineUpgradeButton::hintProductName)
        .Operation("Show", &MachineUpgradeButton::Show)
        .Operation("Hide", &MachineUpgradeButton::Hide)
        .Operation("MachineUpgradeClicked", &MachineUpgradeButton::MachineUpgradeClicked)
        .Operation("MachineUnlockClicked", &MachineUpgradeButton::MachineUnlockClicked);
}

// Star i of this list is lit for starUpgrades[i], so the order in which the children are found
// decides which star stands for which level.
void MachineUpgradeButton::Awake() {
    _stars.clear();
    if (starsParent)
        for (MachineUpgradeStar* star : starsParent->gameObject().GetComponentsInChildren<MachineUpgradeStar>(true))
            _stars.emplace_back(star);
    _hintPointer = GetComponentInChildren<HintPointerUI>(true);
}

// Each Add here has its Remove in OnDisable, so a disabled button hears neither shop nor money
// events. An event added here must be removed there with the same method.
void MachineUpgradeButton::OnEnable() {
    UIEvents::OnOutsideCloseButtonClicked.Add(this, &MachineUpgradeButton::Hide);
    ShopEvents::OnMachineUpgradeShow.Add(this, &MachineUpgradeButton::OnMachineUpgradeShow);
    CurrencyEvents::OnUpdateMoneyTotal.Add(this, &MachineUpgradeButton::UpdateButtonStatus);
}

void MachineUpgradeButton::OnDisable() {
    UIEvents::OnOutsideCloseButtonClicked.Remove(this, &MachineUpgradeButton::Hide);
    ShopEvents::OnMachineUpgradeShow.Remove(this, &MachineUpgradeButton::OnMachineUpgradeShow);
    CurrencyEvents::OnUpdateMoneyTotal.Remove(this, &MachineUpgradeButton::UpdateButtonStatus);
}

MachineUpgradeButton::MachineHandler* MachineUpgradeButton::Machine() const { return _machine.get(); }

int MachineUpgradeButton::HighestLevel() const {
    if (!_settings || _settings->starUpgrades.empty()) return 1;
    return std::max(1, _settings->starUpgrades.back());
}

// Call it once per button, after it has been placed: Initialize reads the position and adds click
// listeners, and adding them twice would make one click buy twice. Without settings it stops
// early, so no click is wired and UpdateButtonStatus keeps the purchase unavailable.
void MachineUpgradeButton::SetMachine(MachineHandler* machine) {
    _machine = engine::Ref<MachineHandler>(machine);
    _settings = engine::Ref<MachineSettings>(machine ? machine->ShopMachineSettings() : nullptr);
    // The designer's colour has to be taken before Initialize, whose first UpdateButtonStatus may
    // paint the text with unavailableColor; read later, that colour could be kept as the normal
    // one.
    if (upgradePriceTMP) _origUpgradePriceTMPColor = upgradePriceTMP->color();
    if (!_settings) {
        CustomLogger::LogWarning(this, "The machine has no settings: its button offers nothing");
        return;
    }
    CheckStars();
    Initialize();
}

// Only warns and changes nothing, so the methods that read the list still have to cope with short
// or unordered ones. It reads _settings unchecked, which SetMachine has tested just before.
void MachineUpgradeButton::CheckStars() const {
    const std::vector<int>& levels = _settings->starUpgrades;
    const std::string& id = _settings->machineID;
    if (levels.size() < 2)
        CustomLogger::LogWarning(this, fmt::format("{}: starUpgrades has {} level(s), fewer than two; the bar "
                                                   "cannot measure a step between stars",
                                                   id, levels.size()));
    // Equal neighbours count as a fault too: 1, 10, 10 warns about the third entry. The loop stops
    // at the first bad pair, so a list gives one such warning at most.
    for (size_t i = 1; i < levels.size(); ++i)
        if (levels[i] <= levels[i - 1]) {
            CustomLogger::LogWarning(this, fmt::format("{}: starUpgrades is not increasing ({} after {})", id,
                                                       levels[i], levels[i - 1]));
            break;
        }
    if (_stars.size() < levels.size())
        CustomLogger::LogWarning(this, fmt::format("{}: {} star level(s) but only {} star(s) in the bubble; the "
                                                   "rest are not shown",
                                                   id, levels.size(), _stars.size()));
}

void MachineUpgradeButton::Initialize() {
    // A button right of its parent's origin gets the mirrored bubble. This is why the position
    // must be final before SetMachine is called.
    if (transform().localPosition().x > 0.0f) FlipContents();
    for (engine::CanvasGroup* bubble : {upgradeBubble.get(), unlockBubble.get()}) {
        if (!bubble) continue;
        // Bubbles start closed by a y scale of 0, the value from which ShowBubble grows them. x
        // and z stay at 1 because only y is animated.
        bubble->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
        bubble->blocksRaycasts = false;
        bubble->interactable = false;
    }
    engine::Ref<MachineUpgradeButton> self(this);
    // One helper serves the three buttons that call a plain method. The ref is captured along with
    // the method and tested at the click, before anything is called on it.
    auto wire = [&](const engine::Ref<engine::Button>& button, void (MachineUpgradeButton::*op)()) {
        if (button) button->onClick.AddListener([self, op] {
            if (self) (self.get()->*op)();
        });
    };
    wire(closeButton, &MachineUpgradeButton::Hide);
    wire(purchaseButton, &MachineUpgradeButton::MachineUpgradeClicked);
    wire(unlockButton, &MachineUpgradeButton::MachineUnlockClicked);
    // Goes through the event instead of calling Show directly, so that every listening button gets
    // the machine and the ones it does not belong to close.
    if (showButton) showButton->onClick.AddListener([self] {
        if (self) ShopEvents::MachineUpgradeShow(self->_machine.get());
    });

    ::Shop::Managers::ShopDataManager* data = ::Shop::Managers::ShopDataManager::Instance();
    // Without a data manager the machine counts as locked, level 0. The level must be known before
    // the three calls below, which choose the height and the bubble by it.
    _machineLevel = data ? data->GetMachineLevel(_settings.get()) : 0;
    // Keeps the designer's x and z; PlaceShowButton replaces only y.
    if (showButton) _showButtonPosition = showButton->transform().localPosition();
    PlaceShowButton();
    // Both updates are called, but just one does its work: the first returns at level 0 or below,
    // the second above 0.
    UpdateUpgradeBubble(_machineLevel);
    UpdateUnlockBubble();
}

void MachineUpgradeButton::FlipContents() {
    if (bubbleRight) bubbleRight->gameObject().SetActive(true);
    if (bubbleLeft) bubbleLeft->gameObject().SetActive(false);
    if (upgradeBubble) {
        engine::Transform& t = upgradeBubble->transform();
        engine::Vector3 p = t.localPosition();
        p.x = bubblePositionXRight;
        t.SetLocalPosition(p);
    }
}

// Level 0 uses the unlock height, any other level the upgrade height. Hide calls this again, which
// moves the button after the first purchase.
void MachineUpgradeButton::PlaceShowButton() {
    _showButtonPosition.y = _machineLevel != 0 ? showUpgradeButtonPosY : showUnlockButtonPosY;
    if (showButton) showButton->transform().SetLocalPosition(_showButtonPosition);
}

void MachineUpgradeButton::UpdateUpgradeBubble(int level) {
    if (level <= 0 || !_settings) return;
    const MachineSettings& s = *_settings;
    if (_showButtonImage) _showButtonImage->sprite = arrowSprite;
    // Both amounts are for the level already owned: the crate price it earns now and the cost of
    // going from it to the next one.
    _productPrice = MachineUpgradePrices::CratePrice(s, level);
    _upgradeCost = MachineUpgradePrices::UpgradeCost(s, level);
    if (levelTMP) levelTMP->SetText(fmt::format("Level {0}", level));
    if (machineNameTMP) machineNameTMP->SetText(s.machineID);
    if (productPriceTMP) productPriceTMP->SetText(::Utilities::BigNumberSuffix::Convert(_productPrice));
    if (upgradePriceTMP) upgradePriceTMP->SetText(PriceText(_upgradeCost));

    // Ends as the index of the last star level reached, or -1 for none. With stars at 1, 10 and
    // 25, level 12 gives 1. Earned stars are passed again on each update, but
    // MachineUpgradeStar::Show ignores repeats.
    int reached = -1;
    for (size_t i = 0; i < s.starUpgrades.size(); ++i) {
        if (_machineLevel < s.starUpgrades[i]) continue;
        // A list longer than the bubble's stars still counts its levels.
        if (i < _stars.size() && _stars[i]) _stars[i]->Show(true);
        reached = static_cast<int>(i);
    }
    UpdateProgressBar(reached);
    // Has to follow the new _upgradeCost, since the balance is compared with it. The argument is
    // unused, so 0 will do.
    UpdateButtonStatus(0);
}

// Measures the way from the last star reached, k, to the next one. With stars at 1, 10 and 25,
// level 4 gives k = 0 and (4 - 1) / (10 - 1), a third of the bar.
void MachineUpgradeButton::UpdateProgressBar(int k) {
    const std::vector<int>& stars = _settings->starUpgrades;
    const int n = static_cast<int>(stars.size());
    const float c = k >= 0 ? static_cast<float>(stars[k]) : 0.0f;
    float d = 0.0f;
    float e = 0.0f;
    if (k + 1 == n) {
        // Every star reached; a list too short to have a step before the
        // last star measures from 0.
        d = k >= 0 ? static_cast<float>(stars[k]) : 0.0f;
        e = k >= 1 ? static_cast<float>(stars[k - 1]) : 0.0f;
    } else {
        // Before the first star k is -1, so this reads entry 0 and the step starts from 0: level 2
        // with a first star at 5 fills 2 / 5 = 0.4.
        d = static_cast<float>(stars[k + 1]);
        e = c;
    }
    // Two star levels alike (or none at all) leave no step to measure: the
    // bar stands full instead of dividing by zero.
    const float value = d == e ? 1.0f : (static_cast<float>(_machineLevel) - c) / (d - e);
    engine::Image* bar = progressBarFill.get();
    if (!bar) return;
    auto fillTo = [bar, this](float to, float seconds) {
        return engine::Tweens::To<float>([bar] { return bar->fillAmount(); },
                                         [bar](const float& v) { bar->SetFillAmount(v); }, to, seconds)
            .SetTarget(*bar)
            .SetOwner(*this);
    };
    // A value of 0 with a star reached means the level stands right on that star. At level 10 of
    // 1, 10, 25 the bar first runs to full and then drops to empty in a step of no length, so the
    // finished stretch is seen.
    if (k == -1 || value != 0.0f) {
        fillTo(value, 0.2f);
    } else {
        engine::Tweens::NewSequence().Append(fillTo(1.0f, 0.2f)).Append(fillTo(0.0f, 0.0f));
    }
}

void MachineUpgradeButton::UpdateUnlockBubble() {
    if (_machineLevel > 0 || !_settings) return;
    if (_showButtonImage) _showButtonImage->sprite = plusSprite;
    // The unlock cost takes the place of the upgrade cost, which lets MachineUpgradeClicked sell
    // the first level like any other.
    _upgradeCost = _settings->unlockCost;
    if (machineNameUnlockTMP) machineNameUnlockTMP->SetText(_settings->productName + " Line");
    if (unlockCostTMP) unlockCostTMP->SetText(PriceText(_upgradeCost));
    UpdateButtonStatus(0);
}

// Decides whether the next level can be bought and shows it on both bubbles, the badge and the
// pointer. The event's amount is ignored; the total is read from the currency manager, which is
// looked up until found. Until then nothing can be paid for.
void MachineUpgradeButton::UpdateButtonStatus(int /*amount*/) {
    if (!_currencyManager) _currencyManager = engine::Ref<CurrencyManager>(CurrencyManager::Instance());
    // A balance equal to the cost is enough: 150 buys at 150, 149 does not.
    const bool canPay = _currencyManager && _currencyManager->CurrentTotal() >= _upgradeCost;
    // At the last star level the purchase closes whatever the balance. A locked machine is at 0
    // and HighestLevel is at least 1, so it can still be unlocked.
    _isupgradeAvailable = _settings && canPay && _machineLevel < HighestLevel();
    if (purchaseButton) purchaseButton->interactable = _isupgradeAvailable;
    if (unlockButton) unlockButton->interactable = _isupgradeAvailable;
    const engine::Color price = _isupgradeAvailable ? _origUpgradePriceTMPColor : unavailableColor;
    if (upgradePriceTMP) upgradePriceTMP->SetColor(price);
    if (unlockCostTMP) unlockCostTMP->SetColor(price);
    if (icon) {
        if (_isupgradeAvailable) icon->Show();
        else icon->Hide();
    }
    ShowHintPointer(_isupgradeAvailable);
}

// Touches the pointer only for the hinted product in an onboarding shop. From level 2 on, even a
// request to show it hides it.
void MachineUpgradeButton::ShowHintPointer(bool show) {
    if (!_settings || !_hintPointer || _settings->productName != hintProductName) return;
    if (!::Shop::Managers::ShopInfoManager::Instance()->Info()->IsForOnboarding()) return;
    if (_machineLevel <= 1 && show) _hintPointer->Show();
    else _hintPointer->Hide();
}

void MachineUpgradeButton::OnMachineUpgradeShow(MachineHandler* machine) {
    // The null test matters for a button without a machine: its own pointer is null as well, and
    // an event with no machine would otherwise open it.
    if (machine && machine == _machine.get()) Show();
    else Hide();
}

void MachineUpgradeButton::Show() {
    // Machines stand close together: the open bubble is drawn (and tapped)
    // over the other machines' buttons, not under them.
    transform().SetAsLastSibling();
    ShowHintPointer(false);
    if (_machineLevel != 0) ShowUpgradeBubble(true);
    else ShowUnlockBubble(true);
}

// Runs on an outside click, on the close button, after an unlock and when another machine opens.
// It closes both bubbles without asking which was open, since an unlock changes the level while
// the unlock bubble is still up.
void MachineUpgradeButton::Hide() {
    ShowHintPointer(_isupgradeAvailable);
    PlaceShowButton();
    ShowUpgradeBubble(false);
    ShowUnlockBubble(false);
}

void MachineUpgradeButton::ShowUpgradeBubble(bool show) { ShowBubble(upgradeBubble.get(), show); }

void MachineUpgradeButton::ShowUnlockBubble(bool show) { ShowBubble(unlockBubble.get(), show); }

void MachineUpgradeButton::ShowBubble(engine::CanvasGroup* bubble, bool show) {
    const float duration = show ? showDuration : hideDuration;
    const float delay = show ? showDelay : hideDelay;
    const engine::Ease ease = show ? showEase : hideEase;
    // The show button and an open bubble take turns: one is off while the other is on.
    if (showButton) showButton->gameObject().SetActive(!show);
    if (!bubble) return;
    // Input switches at once, not at the end of the tween, so a closing bubble takes no more
    // clicks.
    bubble->blocksRaycasts = show;
    bubble->interactable = show;
    // The fade is bound to the bubble and the scaling to its transform, so both are stopped;
    // otherwise a quick close after an open would leave two tweens pulling on the same value.
    engine::Tweens::Kill(*bubble);
    engine::Tweens::Kill(bubble->transform());
    engine::Tweens::To<float>([bubble] { return bubble->alpha(); }, [bubble](const float& a) { bubble->SetAlpha(a); },
                              show ? 1.0f : 0.0f, duration)
        .SetTarget(*bubble)
        .SetOwner(*this);
    engine::TransformTweens::ScaleY(bubble->transform(), show ? 1.0f : 0.0f, duration).SetDelay(delay).SetEase(ease);
}

void MachineUpgradeButton::MachineUpgradeClicked() {
    // The balance may have moved since the button last lit up (a spend in the
    // same frame, a click queued behind another): a purchase the money does
    // not cover only brings the button up to date.
    UpdateButtonStatus(0);
    if (!_isupgradeAvailable) return;
    // Level and cost are copied before any event goes out, so the amount spent is the one just
    // checked.
    const int level = _machineLevel;
    const int cost = _upgradeCost;
    // Raised before the events, because a balance change can call UpdateButtonStatus on this
    // button, which must then judge by the new level.
    _machineLevel = level + 1;
    ShopEvents::MachineUpgradePurchased(_settings.get(), level + 1);
    CurrencyEvents::SpendMoney(cost);
    UpdateUpgradeBubble(_machineLevel);
    PlayUpgradeEffects();
}

// MachineUpgradeClicked returns nothing, so an unchanged level is the sign of a refusal, and the
// bubble then stays open. After a purchase Hide already sees level 1 and puts the button at the
// upgrade height.
void MachineUpgradeButton::MachineUnlockClicked() {
    const int before = _machineLevel;
    MachineUpgradeClicked();
    if (_machineLevel == before) return;  // refused: nothing was bought
    Hide();
    ::Utilities::AudioUtility::PlaySound(unlockSound, false, 1.0f, 0.3f);
}

void MachineUpgradeButton::PlayUpgradeEffects() {
    if (productPriceTMP) {
        if (engine::Transform* price = productPriceTMP->transform().parent()) {
            engine::Tweens::Kill(*price);
            // A punch stopped halfway leaves an odd scale; without the reset, quick purchases
            // would each start from the last one's leftover size.
            price->SetLocalScale({1.0f, 1.0f, 1.0f});
            engine::TransformTweens::PunchScale(*price, engine::Vector3(1.0f, 1.0f, 1.0f) * punchStrength, 1.0f, 7,
                                                1.0f);
        }
    }
    // The previous popup is switched off first, so purchases in quick succession do not pile their
    // popups on one spot.
    if (_lastPopup) _lastPopup->SetActive(false);
    if (!upgradePopupPrefab || !popupPosition) return;
    engine::GameObject& popup = engine::Instantiate(*upgradePopupPrefab, popupPosition.get());
    popup.transform().SetPosition(popupPosition->position());
    _lastPopup = engine::Ref<engine::GameObject>(&popup);
}

}  // namespace UI::Shop

ENGINE_COMPONENT(UI::Shop::MachineUpgradeButton)
