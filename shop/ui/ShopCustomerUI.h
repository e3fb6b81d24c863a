#pragma once
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Gradient.h"
#include "framework/events/ChannelTypes.h"
#include "framework/ui/ScreenUI.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The VIP's offer card: the job's message and reward, accept and skip, and a
// countdown bar that skips the job when it runs out. A trip to a cargo level
// stops the countdown where it is; the return lets it go on.
class ShopCustomerUI : public Brackwell::UI::Screens::ScreenUI {
public:
    using CustomerSettings = ::Shop::Actors::Customers::Base::CustomerSettings;

    static constexpr const char* kRewardLabel = "<color=#40DB42>Reward:</color> <sprite=0> ";

    // Designer-set.
    engine::Ref<engine::Text> messageTMP;
    engine::Ref<engine::Text> amountTMP;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> skipButton;
    bool enableFillTimer = true;
    engine::Ref<engine::Image> fill;
    engine::Gradient gradient;

    static void Describe(engine::TypeInfo<ShopCustomerUI>& type);

    // The reward line of an offer.
    static std::string RewardText(int amount);

    CustomerSettings* Settings() const { return _settings.get(); }
    bool IsVisible() const { return _isVisible; }
    bool HasAcceptedJob() const { return _acceptedJob; }
    float RemainingTime() const { return _remainingTime; }

    void Show(CustomerSettings* customerSettings);
    void AcceptJob();
    void SkipJob();
    // An accepted job is settled: the card closes, no skip.
    void Stop();
    // A new VIP is in: its offer may show.
    void ResetJobAcceptedState() { _acceptedJob = false; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartTimer(float startingFill, float timer);
    void OnTimerUpdate();
    void OnShopActive();
    void KillFillTweens();

    engine::Ref<CustomerSettings> _settings;
    bool _acceptedJob = false;
    bool _isVisible = false;
    float _remainingTime = 0.0f;
};
