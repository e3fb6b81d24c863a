/*
 * Builds stock panels and shop settings in code, so panel tests need no scene. BuildPanel
 * assembles an inactive object tree, wires its parts into the ShopStocksUI and only then activates
 * it, returning pointers to the parts for the test to inspect. OpenShopInfo supplies the refill
 * share and the onboarding flag; the tests call it before they build panels.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/managers/ShopInfoSettings.h"
#include "shop/ui/AlertBadgeUI.h"
#include "shop/ui/HintPointerUI.h"
#include "shop/ui/ShopStocksUI.h"
#include "tests/shop/data/ShopFixture.h"

#include <memory>
#include <string>

namespace shop_tests {

using UI::Shop::ShopStocksUI;

// The shop's interface built in code, the way the shop scenes build it.
class ShopUIFixture : public ShopFixture {
protected:
    // The world goes before the settings its objects point at.
    ~ShopUIFixture() override { tw.reset(); }

    // Plain pointers into the world's objects, owning nothing: copies are fine, but none may be
    // used once tw is reset.
    struct Panel {
        ShopStocksUI* ui = nullptr;
        engine::Image* fill = nullptr;
        engine::Text* label = nullptr;
        engine::Button* button = nullptr;
        engine::Transform* outOfStock = nullptr;
        engine::Transform* bubble = nullptr;
        AlertBadgeUI* badge = nullptr;
        engine::GameObject* popup = nullptr;
        HintPointerUI* hint = nullptr;
        engine::Transform* refilled = nullptr;

        // A hidden button is flattened to (1, 0, 1), so only y tells whether it shows.
        float buttonScale() const { return button->transform().localScale().y; }
    };

    // The shop's settings: the refill share and whether it is the onboarding shop.
    ShopInfoSettings& OpenShopInfo(bool onboarding, int refillShare = 30) {
        // Replaces and frees any earlier settings, so call this once per test, while no manager
        // points at them yet.
        _info = std::make_unique<ShopInfoSettings>();
        _info->isForOnboarding = onboarding;
        _info->stockPercentageToRefill = refillShare;
        auto& manager = tw->Create("ShopInfoManager").AddComponent<Shop::Managers::ShopInfoManager>();
        manager.info = engine::Ref<ShopInfoSettings>(_info.get());
        return *_info;
    }

    // Parented to the given object, so the part sleeps and wakes with it.
    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent.transform());
    }

    // One panel with every part, its onboarding popup (with a hint) inactive.
    Panel BuildPanel(engine::Transform* parent = nullptr, const std::string& name = "StockPanel") {
        Panel p;
        auto& root = tw->Create(name, parent);
        root.SetActive(false);  // wakes with its parts wired, as a loaded scene does
        p.ui = &root.AddComponent<ShopStocksUI>();
        p.ui->canvasGroup = engine::Ref<engine::CanvasGroup>(&root.AddComponent<engine::CanvasGroup>());
        p.fill = &Child(root, "Fill").AddComponent<engine::Image>();
        p.fill->type = engine::ImageType::Filled;
        p.label = &Child(root, "Percent").AddComponent<engine::Text>();
        auto& button = Child(root, "RefillButton");
        button.AddComponent<engine::Image>();
        p.button = &button.AddComponent<engine::Button>();
        p.outOfStock = &Child(root, "OutOfStock").transform();
        // Zero scale is the hidden state; the bubble below keeps its default scale because it
        // shows while there is stock.
        p.outOfStock->SetLocalScale({0.0f, 0.0f, 0.0f});
        p.bubble = &Child(root, "Bubble").transform();
        p.badge = &Child(root, "Badge").AddComponent<AlertBadgeUI>();
        p.popup = &Child(root, "RefillPopup");
        // This flag is the popup's own, so activating the root leaves the popup and the hint under
        // it asleep until the panel turns the popup on.
        p.popup->SetActive(false);
        p.hint = &Child(*p.popup, "Hint").AddComponent<HintPointerUI>();
        p.refilled = &Child(root, "Refilled").transform();
        p.refilled->SetLocalScale({0.0f, 0.0f, 0.0f});
        p.ui->fillImage = engine::Ref<engine::Image>(p.fill);
        p.ui->fillAmountTMP = engine::Ref<engine::Text>(p.label);
        p.ui->refillButton = engine::Ref<engine::Button>(p.button);
        p.ui->outOfStock = engine::Ref<engine::Transform>(p.outOfStock);
        p.ui->bubble = engine::Ref<engine::Transform>(p.bubble);
        p.ui->alertBadgeUI = engine::Ref<AlertBadgeUI>(p.badge);
        p.ui->refillPopup = engine::Ref<engine::GameObject>(p.popup);
        // Easy to swap with the line above: refillPopup is the onboarding popup, stockRefillPopup
        // the one shown after a refill.
        p.ui->stockRefillPopup = engine::Ref<engine::Transform>(p.refilled);
        // Under an inactive parent the panel still sleeps after this and wakes with the parent,
        // which lets an owner be activated once its panels are all in place.
        root.SetActive(true);
        return p;
    }

private:
    // Members are destroyed after the destructor's body, so the reset of tw there comes before
    // these settings are freed.
    std::unique_ptr<ShopInfoSettings> _info;
};

}  // namespace shop_tests
