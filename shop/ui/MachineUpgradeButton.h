#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "framework/events/ChannelTypes.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace engine
class AlertBadgeUI;
class CurrencyManager;
class HintPointerUI;

namespace UI::Shop {

class MachineUpgradeStar;

// The screen button beside one machine and its two bubbles: the upgrade
// bubble of a bought machine (level, name, crate price, next price, stars
// and the bar towards the next star) and the unlock bubble of a locked one.
// A purchase tells the shop first and spends the money second, so every
// listener has the new level before the balance moves.
class MachineUpgradeButton : public engine::Behaviour {
public:
    using MachineSettings = ::Shop::Products::Base::ShopMachineSettings;
    using MachineHandler = ::Shop::Machines::ShopMachineHandler;

    // Designer-set.
    engine::Ref<engine::Button> showButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Image> _showButtonImage;
    engine::Color unavailableColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Sprite> arrowSprite;
    float showUpgradeButtonPosY = -80.0f;
    engine::Ref<engine::CanvasGroup> upgradeBubble;
    engine::Ref<engine::Image> bubbleLeft;
    engine::Ref<engine::Image> bubbleRight;
    float bubblePositionXRight = -240.0f;
    engine::Ref<engine::Text> levelTMP;
    engine::Ref<engine::Text> machineNameTMP;
    engine::Ref<engine::Text> productPriceTMP;
    engine::Ref<engine::Text> upgradePriceTMP;
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::Transform> starsParent;
    engine::Ref<AlertBadgeUI> icon;
    engine::Ref<engine::Image> progressBarFill;
    engine::Ref<engine::Sprite> plusSprite;
    float showUnlockButtonPosY = -20.0f;
    engine::Ref<engine::CanvasGroup> unlockBubble;
    engine::Ref<engine::Text> machineNameUnlockTMP;
    engine::Ref<engine::Text> unlockCostTMP;
    engine::Ref<engine::Button> unlockButton;
    std::string unlockSound = "RewardB";
    float showDuration = 1.0f;
    float showDelay = 0.0f;
    engine::Ease showEase = engine::Ease::Unset;
    float hideDuration = 1.0f;
    float hideDelay = 0.0f;
    engine::Ease hideEase = engine::Ease::Unset;
    float punchStrength = 0.05f;
    engine::Ref<engine::GameObject> upgradePopupPrefab;
    engine::Ref<engine::Transform> popupPosition;
    // The product whose machine carries the onboarding pointer, on the
    // onboarding shop only.
    std::string hintProductName = "Apple";

    void SetMachine(MachineHandler* machine);

    // The highest level this machine can be bought to: the last star level
    // (at least 1, so a machine without stars can still be unlocked).
    int HighestLevel() const;
    bool IsUpgradeAvailable() const { return _isupgradeAvailable; }
    int MachineLevel() const { return _machineLevel; }
    int ProductPrice() const { return _productPrice; }
    int UpgradeCost() const { return _upgradeCost; }
    MachineHandler* Machine() const;
    const std::vector<engine::Ref<MachineUpgradeStar>>& Stars() const { return _stars; }

    void Show();
    void Hide();
    void MachineUpgradeClicked();
    void MachineUnlockClicked();
    void UpdateButtonStatus(int amount);

    static void Describe(engine::TypeInfo<MachineUpgradeButton>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void FlipContents();
    void UpdateUpgradeBubble(int level);
    void UpdateUnlockBubble();
    void UpdateProgressBar(int reached);
    void ShowHintPointer(bool show);
    void OnMachineUpgradeShow(MachineHandler* machine);
    void ShowUpgradeBubble(bool show);
    void ShowUnlockBubble(bool show);
    void ShowBubble(engine::CanvasGroup* bubble, bool show);
    void PlaceShowButton();
    void PlayUpgradeEffects();
    // Reports star lists the bubble cannot show as the designer meant.
    void CheckStars() const;

    bool _isupgradeAvailable = false;
    int _machineLevel = 1;
    int _productPrice = 1;
    int _upgradeCost = 1;
    engine::Ref<MachineHandler> _machine;
    engine::Ref<MachineSettings> _settings;
    std::vector<engine::Ref<MachineUpgradeStar>> _stars;
    engine::Ref<CurrencyManager> _currencyManager;
    engine::Ref<HintPointerUI> _hintPointer;
    engine::Color _origUpgradePriceTMPColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 _showButtonPosition{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> _lastPopup;
};

}  // namespace UI::Shop
