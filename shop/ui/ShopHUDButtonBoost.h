#pragma once
#include "engine/tween/TweenHandle.h"
#include "shop/ui/ShopHUDButton.h"

namespace engine {
class Text;
}

namespace UI::Shop::HUD {

// Speeds the whole shop up for a while, with the seconds left on screen.
// Every boost that starts ends exactly once: a trip to a cargo level kills
// every tween, the countdown included, so the countdown carries on from
// where it stood when the shop is back, and a button torn down mid-boost
// ends its boost.
class ShopHUDButtonBoost : public ShopHUDButton {
public:
    engine::Ref<engine::Text> timerTMP;  // designer-set
    int boostTimeInSeconds = 20;

    void OnButtonClicked() override;
    void StartTimer();
    void ShowTimer(bool show);
    void SetTimerText();
    void StopTimer();

    bool IsBoostActive() const { return _isBoostActive; }
    int Timer() const { return _timer; }

    static void Describe(engine::TypeInfo<ShopHUDButtonBoost>& type);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RunCountdown(float seconds);
    void ResumeCountdown();

    int _timer = 0;
    float _remaining = 0.0f;  // seconds left, between whole ones
    bool _isBoostActive = false;
    engine::TweenHandle _tween;
};

}  // namespace UI::Shop::HUD
