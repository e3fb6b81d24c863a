#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "framework/events/ChannelTypes.h"

class AlertBadgeUI;
namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace UI::Shop {

// One stock panel of the shop's heads-up display: its machine's stock as a
// bar and a percentage, the refill button once the stock runs low, the
// out-of-stock marker with its badge, the refilled popup after a trip and,
// on the onboarding shop, the hint that leads to the first refill.
class ShopStocksUI : public engine::Behaviour {
public:
    using MachineSettings = ::Shop::Products::Base::ShopMachineSettings;

    static constexpr const char* kRefillHintKey = "Shop_Onboarding_Refill";
    static constexpr float kFirstFillSeconds = 2.0f;
    static constexpr float kFillSeconds = 0.05f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> refillPopup;  // may be absent
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Text> fillAmountTMP;
    engine::Ref<engine::Button> refillButton;
    engine::Ref<engine::Transform> outOfStock;
    engine::Ref<engine::Transform> bubble;
    engine::Ref<AlertBadgeUI> alertBadgeUI;  // may be absent
    engine::Ref<engine::Transform> stockRefillPopup;
    float showDuration = 0.3f;
    float showDelay = 0.0f;
    engine::Ease showEase = engine::Ease::Unset;

    void SetMachineSettings(MachineSettings* settings, float initialFill);
    void SetFillAmount(MachineSettings* settings, float amount);
    void RefillButtonClick();
    void Show(bool show);

    MachineSettings* ShopMachineSettings() const { return _settings.get(); }
    bool IsOutOfStock() const { return _isOutOfStock; }
    bool IsButtonClicked() const { return _isButtonClicked; }

    static void Describe(engine::TypeInfo<ShopStocksUI>& type);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowRefillButton(int percent);
    void OutOfStock();
    void RefilledStock();
    void ShowExclamationMark(bool show);
    void ShowStockRefillPopup();
    void OnShopActive();
    void OnShopInactive();
    // The fill has ended: an announcement that came while it ran is applied now.
    void OnFillEnded();

    engine::Ref<MachineSettings> _settings;
    bool _isShopInactive = false;
    bool _isButtonClicked = false;
    bool _isOutOfStock = false;
    bool _isRefillPopupShown = false;
    bool _initialFillDone = false;
    // The latest announcement that arrived while the bar was still filling.
    bool _hasDroppedAmount = false;
    float _droppedAmount = 0.0f;
};

}  // namespace UI::Shop
