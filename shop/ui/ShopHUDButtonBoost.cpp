/*
 * Runs a timed boost and tells the shop when it begins and ends. A click sets the active flag,
 * starts a tween over the seconds left and raises ShopBoost(true); the end of the tween calls
 * StopTimer, which raises ShopBoost(false). The flag guards both ends, so a boost is not started
 * twice, nor ended by both StopTimer and OnDestroy.
 */
#include "shop/ui/ShopHUDButtonBoost.h"

#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/events/ShopEvents.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using Events::ShopEvents;

namespace UI::Shop::HUD {

void ShopHUDButtonBoost::Describe(engine::TypeInfo<ShopHUDButtonBoost>& t) {
    t.Base<ShopHUDButton>()
        .Field("timerTMP", &ShopHUDButtonBoost::timerTMP)
        .Field("boostTimeInSeconds", &ShopHUDButtonBoost::boostTimeInSeconds);
}

void ShopHUDButtonBoost::Start() {
    ShopHUDButton::Start();
    if (timerTMP) timerTMP->SetText("");
}

void ShopHUDButtonBoost::OnEnable() { ShopEvents::OnShopActive.Add(this, &ShopHUDButtonBoost::ResumeCountdown); }

void ShopHUDButtonBoost::OnDisable() { ShopEvents::OnShopActive.Remove(this, &ShopHUDButtonBoost::ResumeCountdown); }

void ShopHUDButtonBoost::OnDestroy() {
    if (!_isBoostActive) return;
    _isBoostActive = false;
    ShopEvents::ShopBoost(false);
}

void ShopHUDButtonBoost::OnButtonClicked() {
    if (_isBoostActive) return;
    _isBoostActive = true;
    if (_button) _button->interactable = false;
    StartTimer();
    ShopEvents::ShopBoost(true);
}

void ShopHUDButtonBoost::StartTimer() {
    _timer = boostTimeInSeconds;
    // A negative setting counts as 0 seconds.
    RunCountdown(static_cast<float>(std::max(0, boostTimeInSeconds)));
    ShowTimer(true);
}

void ShopHUDButtonBoost::RunCountdown(float seconds) {
    _remaining = seconds;
    // The start value and the duration are the same number, so under linear easing the tweened
    // value is the time left. Resuming at 7.4 runs from 7.4 to 0 in 7.4 seconds, with the text
    // starting at 0:08.
    _tween = engine::Tweens::FromTo<float>(
                 [this](const float& left) {
                     _remaining = left;
                     // Whole seconds still to go: the text reads 0:00 only at the end.
                     _timer = static_cast<int>(std::ceil(left));
                     SetTimerText();
                 },
                 seconds, 0.0f, seconds)
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(*this)
                 .OnComplete([this] { StopTimer(); });
}

// The shop is back from a trip (or the button from being switched off): a
// countdown that a kill-all stopped carries on with the seconds it had left.
void ShopHUDButtonBoost::ResumeCountdown() {
    // The shop can also become active while the countdown still runs; a second tween would then
    // write the same fields and end the boost as well.
    if (!_isBoostActive || _tween.IsActive()) return;
    RunCountdown(_remaining);
    ShowTimer(true);  // its pop-in may have been cut short as well
}

void ShopHUDButtonBoost::ShowTimer(bool show) {
    if (!timerTMP) return;
    engine::TransformTweens::ScaleY(timerTMP->transform(), show ? 1.0f : 0.0f, 0.3f)
        .SetEase(show ? engine::Ease::OutBack : engine::Ease::InQuad);
}

void ShopHUDButtonBoost::SetTimerText() {
    // The seconds are padded to two digits: 75 reads 1:15 and 5 reads 0:05.
    if (timerTMP) timerTMP->SetText(fmt::format("{}:{:02}", _timer / 60, _timer % 60));
}

void ShopHUDButtonBoost::StopTimer() {
    if (!_isBoostActive) return;
    ShowTimer(false);
    _isBoostActive = false;
    if (_button) _button->interactable = true;
    ShopEvents::ShopBoost(false);
}

}  // namespace UI::Shop::HUD

ENGINE_COMPONENT(UI::Shop::HUD::ShopHUDButtonBoost)
