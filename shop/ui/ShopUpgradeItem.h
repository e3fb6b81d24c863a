#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/managers/ShopInfoSettings.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class CurrencyManager;

namespace UI::Shop {

// One row of the shop's upgrade list: the offer it sells, clickable while the
// money covers its price. The upgrades manager knows an offer by identity, so
// a row keeps the very offer of the shop's settings, never a copy.
class ShopUpgradeItem : public engine::Behaviour {
public:
    // Designer-set.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameTMP;
    engine::Ref<engine::Text> descriptionTMP;
    engine::Ref<engine::Text> costTMP;
    engine::Color unavailableColor{0.0f, 0.0f, 0.0f, 0.0f};

    void Initialize(const ShopInfoSettings::Upgrade* upgrade);
    void UpdateButtonStatus(int amount);
    void OnButtonClicked();

    const ShopInfoSettings::Upgrade* Upgrade() const { return _upgrade; }
    bool IsUpgradeAvailable() const { return _isUpgradeAvailable; }
    int Cost() const { return _cost; }
    engine::Button* Button() const { return _button.get(); }

    static void Describe(engine::TypeInfo<ShopUpgradeItem>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Points into the shop's settings asset, which outlives every row.
    const ShopInfoSettings::Upgrade* _upgrade = nullptr;
    engine::Ref<engine::Button> _button;
    int _cost = 0;
    bool _isClicked = false;
    engine::Ref<CurrencyManager> _currencyManager;
    engine::Color _origUpgradePriceTMPColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool _isUpgradeAvailable = false;
};

}  // namespace UI::Shop
