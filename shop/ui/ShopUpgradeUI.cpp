/*
 * Builds and runs the list of upgrades on sale. Initialize makes one row per offer, and
 * OrganizeAnchors stacks the rows and sizes the scroll content. A sold row comes back through
 * OnShopUpgradeButtonClicked, which takes it off the list and stacks the rest again. Money changes
 * restart a short delayed check that reads the rows' own availability and announces the result.
 * The events are heard only while the component is enabled, so it must stay enabled for the show
 * event to open the screen.
 */
#include "shop/ui/ShopUpgradeUI.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/ui/HintPointerUI.h"
#include "shop/ui/ShopUpgradeItem.h"

#include <algorithm>

using Brackwell::Events::UIEvents;
using Brackwell::Manager::Data::DataKey;
using Brackwell::Utilities::Data::DataUtility;
using Events::CurrencyEvents;
using Events::ShopEvents;

namespace UI::Shop {

namespace {

// Null when the object has a plain transform; callers test for it.
engine::RectTransform* RectOf(const engine::Component& c) { return dynamic_cast<engine::RectTransform*>(&c.transform()); }

}  // namespace

void ShopUpgradeUI::Describe(engine::TypeInfo<ShopUpgradeUI>& t) {
    t.Base<Brackwell::UI::Screens::ScreenUI>()
        .Field("itemPrefab", &ShopUpgradeUI::itemPrefab)
        .Field("closeButton", &ShopUpgradeUI::closeButton)
        .Field("contentRect", &ShopUpgradeUI::contentRect)
        .Field("itemParent", &ShopUpgradeUI::itemParent)
        .Field("gap", &ShopUpgradeUI::gap)
        .Operation("Show", &ShopUpgradeUI::Show)
        .Operation("Hide", &ShopUpgradeUI::Hide);
}

void ShopUpgradeUI::Awake() {
    ScreenUI::Awake();
    _hintPointer = GetComponentInChildren<HintPointerUI>(true);
}

void ShopUpgradeUI::Start() {
    if (closeButton) {
        engine::Ref<ShopUpgradeUI> self(this);
        closeButton->onClick.AddListener([self] {
            if (self) self->HideScreen();
        });
    }
    if (itemPrefab)
        if (engine::RectTransform* rect = RectOf(*itemPrefab)) _itemHeight = rect->rect().height;
    _upgradeHintShown = DataUtility::Load(DataKey::SHOP_ONBOARDING_UPGRADE, false);
    _isOnboardingLevel = ::Shop::Managers::ShopInfoManager::Instance()->Info()->IsForOnboarding();
    // Gives a first answer without waiting for a money change; if the rows do not exist yet, the
    // check stays silent.
    MonitorAvailableUpgrades(0);
}

void ShopUpgradeUI::OnEnable() {
    UIEvents::OnShopUpgradeShow.Add(this, &ShopUpgradeUI::Show);
    UIEvents::OnOutsideCloseButtonClicked.Add(this, &ShopUpgradeUI::Hide);
    UIEvents::OnShopUpgradeButtonClicked.Add(this, &ShopUpgradeUI::OnShopUpgradeButtonClicked);
    ShopEvents::OnInitializeShopUpgrades.Add(this, &ShopUpgradeUI::Initialize);
    CurrencyEvents::OnAddMoney.Add(this, &ShopUpgradeUI::MonitorAvailableUpgrades);
    CurrencyEvents::OnSpendMoney.Add(this, &ShopUpgradeUI::MonitorAvailableUpgrades);
}

void ShopUpgradeUI::OnDisable() {
    UIEvents::OnShopUpgradeShow.Remove(this, &ShopUpgradeUI::Show);
    UIEvents::OnOutsideCloseButtonClicked.Remove(this, &ShopUpgradeUI::Hide);
    UIEvents::OnShopUpgradeButtonClicked.Remove(this, &ShopUpgradeUI::OnShopUpgradeButtonClicked);
    ShopEvents::OnInitializeShopUpgrades.Remove(this, &ShopUpgradeUI::Initialize);
    CurrencyEvents::OnAddMoney.Remove(this, &ShopUpgradeUI::MonitorAvailableUpgrades);
    CurrencyEvents::OnSpendMoney.Remove(this, &ShopUpgradeUI::MonitorAvailableUpgrades);
    ScreenUI::OnDisable();
}

void ShopUpgradeUI::Show() {
    ShowScreen();
    // The pointer comes up on each opening of the onboarding shop's list until the first purchase
    // sets _upgradeHintShown.
    if (!_upgradeHintShown && _isOnboardingLevel && _hintPointer) _hintPointer->Show();
}

void ShopUpgradeUI::Hide() { HideScreen(); }

void ShopUpgradeUI::Initialize(const std::vector<ShopInfoSettingsUpgrade*>& upgrades) {
    if (_isInitialized) return;
    // Set at once, so that a repeated event does not add the rows a second time.
    _isInitialized = true;
    _shopUpgradeItems.clear();
    if (!itemPrefab) return;
    engine::Transform* parent = itemParent ? itemParent.get() : &transform();
    for (const ShopInfoSettingsUpgrade* offer : upgrades) {
        ShopUpgradeItem& row = engine::Instantiate(*itemPrefab, parent);
        row.Initialize(offer);
        _shopUpgradeItems.emplace_back(&row);
    }
    OrganizeAnchors();
}

void ShopUpgradeUI::OrganizeAnchors() {
    _totalSize = 0.0f;
    // Rows whose object is gone are dropped first, as the loop below dereferences each one.
    std::erase_if(_shopUpgradeItems, [](const engine::Ref<ShopUpgradeItem>& row) { return !row; });
    engine::RectTransform* previous = nullptr;
    for (const auto& row : _shopUpgradeItems) {
        engine::RectTransform* rect = RectOf(*row);
        if (!rect) continue;
        // The first row sits at 0 and each later one below its predecessor: rows 100 high with a
        // gap of 19 land at 0, -119 and -238.
        rect->SetAnchoredPosition(previous ? SetAnchorPos(*previous) : engine::Vector2(0.0f, 0.0f));
        previous = rect;
    }
    ExpandScrollView(static_cast<int>(_shopUpgradeItems.size()));
}

engine::Vector2 ShopUpgradeUI::SetAnchorPos(engine::RectTransform& prevRectTransform) {
    const float y = prevRectTransform.anchoredPosition().y - (prevRectTransform.rect().height + gap);
    // Adds up the rows' distances from the top, not their heights: rows at 0, -119 and -238 give
    // 119 + 238 = 357.
    _totalSize += -y;
    return {0.0f, y};
}

void ShopUpgradeUI::ExpandScrollView(int itemCount) {
    // An empty list keeps the last size and avoids dividing by zero.
    if (!contentRect || itemCount <= 0) return;
    contentRect->SetOffsetMax({contentRect->offsetMax().x, 0.0f});
    // For three rows with a total of 357 and an _itemHeight of 100, the average distance is 357 /
    // 3 = 119, so the lower offset becomes -19.
    contentRect->SetOffsetMin(
        {contentRect->offsetMin().x, -(_totalSize / static_cast<float>(itemCount) - _itemHeight)});
}

void ShopUpgradeUI::OnShopUpgradeButtonClicked(ShopUpgradeItem* item) {
    auto it = std::find_if(_shopUpgradeItems.begin(), _shopUpgradeItems.end(),
                           [item](const engine::Ref<ShopUpgradeItem>& row) { return row.get() == item; });
    if (it != _shopUpgradeItems.end()) _shopUpgradeItems.erase(it);
    // Only switched off: the row's own OnButtonClicked is still running and reads its cost
    // afterwards.
    if (item) item->gameObject().SetActive(false);
    OrganizeAnchors();
    if (_upgradeHintShown) return;
    _upgradeHintShown = true;
    DataUtility::Save(DataKey::SHOP_ONBOARDING_UPGRADE, true);
    if (_hintPointer) _hintPointer->Hide();
}

void ShopUpgradeUI::MonitorAvailableUpgrades(int /*value*/) {
    // Each change restarts the wait, so a burst of payments ends in one check, 0.25 seconds after
    // the last.
    StopRoutine(_monitor);
    if (gameObject().activeInHierarchy()) _monitor = StartRoutine(CheckAvailability());
}

engine::Routine ShopUpgradeUI::CheckAvailability() {
    // The rows hear the same money event, perhaps after this screen; the wait lets them update
    // before they are asked.
    co_await engine::WaitForSeconds(0.25f);
    if (_shopUpgradeItems.empty()) {
        // Once the last offer is bought nothing is for sale: the heads-up
        // button must drop its badge and pointer rather than keep the last
        // answer for ever. Before the rows exist there is nothing to say.
        if (_isInitialized) ShopEvents::UpgradeAvailable(false);
        co_return;
    }
    const bool any = std::any_of(_shopUpgradeItems.begin(), _shopUpgradeItems.end(),
                                 [](const engine::Ref<ShopUpgradeItem>& row) { return row && row->IsUpgradeAvailable(); });
    ShopEvents::UpgradeAvailable(any);
}

}  // namespace UI::Shop

ENGINE_COMPONENT(UI::Shop::ShopUpgradeUI)
