#pragma once
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/ui/ScreenUI.h"
#include "shop/managers/ShopInfoSettings.h"

#include <vector>

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
class HintPointerUI;

namespace UI::Shop {

class ShopUpgradeItem;

// The shop's upgrade screen: a fading overlay with a scrolling list of the
// offers still on sale. Bought rows leave the list and the rest close up.
// A quarter of a second after each money change it announces whether any
// offer can be paid, for the heads-up upgrade button's badge.
class ShopUpgradeUI : public Brackwell::UI::Screens::ScreenUI {
public:
    // Designer-set.
    engine::Ref<ShopUpgradeItem> itemPrefab;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::RectTransform> contentRect;
    engine::Ref<engine::Transform> itemParent;
    float gap = 19.0f;

    void Show();
    void Hide();
    void OnShopUpgradeButtonClicked(ShopUpgradeItem* item);
    void Initialize(const std::vector<ShopInfoSettingsUpgrade*>& upgrades);
    void MonitorAvailableUpgrades(int value);
    void OrganizeAnchors();
    engine::Vector2 SetAnchorPos(engine::RectTransform& prevRectTransform);
    void ExpandScrollView(int itemCount);

    const std::vector<engine::Ref<ShopUpgradeItem>>& Items() const { return _shopUpgradeItems; }
    float TotalSize() const { return _totalSize; }

    static void Describe(engine::TypeInfo<ShopUpgradeUI>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CheckAvailability();

    std::vector<engine::Ref<ShopUpgradeItem>> _shopUpgradeItems;
    bool _isInitialized = false;
    float _totalSize = 0.0f;
    float _itemHeight = 0.0f;
    bool _upgradeHintShown = false;
    bool _isOnboardingLevel = false;
    engine::Ref<HintPointerUI> _hintPointer;
    engine::RoutineHandle _monitor;
};

}  // namespace UI::Shop
