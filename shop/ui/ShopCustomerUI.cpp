/*
 * Shows a VIP's offer and settles it by accept, skip or timeout. The arrival event calls Show,
 * which fills the card and starts a linear tween on the bar; the buttons and the end of that tween
 * lead to AcceptJob or SkipJob, which close the card and report the choice. The time left is
 * counted beside the tween, so OnShopActive can start a new tween when a trip has stopped the old
 * one. After an accept, arrivals are ignored until ResetJobAcceptedState is called.
 */
#include "shop/ui/ShopCustomerUI.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/CustomerEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "framework/ui/BigNumberSuffix.h"
#include "shop/managers/CustomerSettings.h"

using Brackwell::Events::UIEvents;
using Events::ShopEvents;

void ShopCustomerUI::Describe(engine::TypeInfo<ShopCustomerUI>& type) {
    type.Base<Brackwell::UI::Screens::ScreenUI>()
        .Field("messageTMP", &ShopCustomerUI::messageTMP)
        .Field("amountTMP", &ShopCustomerUI::amountTMP)
        .Field("acceptButton", &ShopCustomerUI::acceptButton)
        .Field("skipButton", &ShopCustomerUI::skipButton)
        .Field("enableFillTimer", &ShopCustomerUI::enableFillTimer)
        .Field("fill", &ShopCustomerUI::fill)
        .Field("gradient", &ShopCustomerUI::gradient)
        .Operation("AcceptJob", &ShopCustomerUI::AcceptJob)
        .Operation("SkipJob", &ShopCustomerUI::SkipJob)
        .Operation("Stop", &ShopCustomerUI::Stop)
        .Operation("ResetJobAcceptedState", &ShopCustomerUI::ResetJobAcceptedState);
}

std::string ShopCustomerUI::RewardText(int amount) { return kRewardLabel + Utilities::BigNumberSuffix::Convert(amount); }

void ShopCustomerUI::Start() {
    engine::Ref<ShopCustomerUI> self(this);
    if (acceptButton)
        acceptButton->onClick.AddListener([self] {
            if (self) self->AcceptJob();
        });
    if (skipButton)
        skipButton->onClick.AddListener([self] {
            if (self) self->SkipJob();
        });
}

void ShopCustomerUI::OnEnable() {
    CustomerEvents::OnVIPCustomerArrived.Add(this, &ShopCustomerUI::Show);
    ShopEvents::OnShopActive.Add(this, &ShopCustomerUI::OnShopActive);
}

void ShopCustomerUI::OnDisable() {
    CustomerEvents::OnVIPCustomerArrived.Remove(this, &ShopCustomerUI::Show);
    ShopEvents::OnShopActive.Remove(this, &ShopCustomerUI::OnShopActive);
    ScreenUI::OnDisable();
}

void ShopCustomerUI::Show(CustomerSettings* customerSettings) {
    if (_acceptedJob || !customerSettings) return;
    _isVisible = true;
    _settings = customerSettings;
    if (messageTMP) messageTMP->SetText(customerSettings->Message());
    if (amountTMP) amountTMP->SetText(RewardText(customerSettings->Amount()));
    ShowScreen();
    _remainingTime = customerSettings->Timer();
    StartTimer(1.0f, customerSettings->Timer());
}

// No handle is kept: the countdown is found by its target, the fill image, which StartTimer sets
// on it.
void ShopCustomerUI::KillFillTweens() {
    if (fill) engine::Tweens::Kill(*fill);
}

// Runs the bar from startingFill to 0 in timer seconds. A resumed offer keeps its pace: with 5 of
// 20 seconds left the fill is about 0.25, and 0.25 to 0 in 5 seconds is as fast as 1 to 0 in 20.
void ShopCustomerUI::StartTimer(float startingFill, float timer) {
    if (!enableFillTimer) return;
    engine::Image* bar = fill.get();
    if (!bar) return;
    // An earlier countdown has to go first, or two tweens would write the same bar and the older
    // one could skip the new offer early.
    KillFillTweens();
    bar->SetFillAmount(startingFill);
    engine::Tweens::To<float>([bar] { return bar->fillAmount(); }, [bar](const float& v) { bar->SetFillAmount(v); },
                              0.0f, timer)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*bar)
        .SetOwner(*this)
        .OnUpdate([this] { OnTimerUpdate(); })
        .OnComplete([this] { SkipJob(); });
}

void ShopCustomerUI::OnTimerUpdate() {
    _remainingTime -= engine::Time::deltaTime();
    if (fill) fill->SetColor(gradient.Evaluate(fill->fillAmount()));
}

void ShopCustomerUI::OnShopActive() {
    // With the fill timer off nothing counts _remainingTime down, so there is nothing to resume.
    if (!_isVisible || _acceptedJob || !enableFillTimer) return;
    if (_remainingTime > 0.0f) {
        StartTimer(fill ? fill->fillAmount() : 1.0f, _remainingTime);
        return;
    }
    // The trip stopped the countdown on its last frame: the offer has run
    // out, and only the skip sends the VIP off and lets the next one come.
    SkipJob();
}

void ShopCustomerUI::AcceptJob() {
    _acceptedJob = true;
    // Killed before the card closes, so that the countdown cannot run out during the hide and skip
    // a job that was just accepted.
    KillFillTweens();
    HideScreen();
    _isVisible = false;
    UIEvents::AcceptVIPJobClicked(_settings.get());
}

// Shared by the skip button, the end of the countdown and an offer found expired on return. Unlike
// Stop, it also announces that the VIP leaves and that the job was skipped.
void ShopCustomerUI::SkipJob() {
    CustomerEvents::OnVIPCustomerLeave.Raise();
    KillFillTweens();
    HideScreen();
    _isVisible = false;
    UIEvents::SkipVIPJobClicked();
}

void ShopCustomerUI::Stop() {
    KillFillTweens();
    HideScreen();
    _isVisible = false;
}

ENGINE_COMPONENT(ShopCustomerUI)
