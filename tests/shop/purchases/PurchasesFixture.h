#pragma once
#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/events/CurrencyEvents.h"
#include "shop/money/CurrencyManager.h"
#include "shop/ui/MachineUpgradeButton.h"
#include "shop/ui/ShopHUD.h"
#include "shop/ui/ShopHUDButton.h"
#include "shop/ui/ShopIntroUI.h"
#include "shop/ui/ShopUpgradeUI.h"
#include "tests/shop/ui/RefillRoadFixture.h"

#include <memory>
#include <string>

namespace shop_tests {

using UI::Shop::MachineUpgradeButton;

// A shop of the game played from the screen: its intro card tapped open, its
// machines' buttons and bubbles reached by taps as the player reaches them.
class PurchasesFixture : public RefillRoadFixture {
protected:
    // The shop scene alone (its services are placed in it too).
    void Open(const std::string& scene) {
        OpenShop(scene);
        tw->StepSeconds(0.5f);  // the intro card faded in
    }
    static Shop::UI::ShopIntroUI* Intro() { return engine::FindObjectOfType<Shop::UI::ShopIntroUI>(); }
    // Taps the intro card's open button; the shop opens and the machine
    // buttons come up.
    void TapOpen() {
        Shop::UI::ShopIntroUI* intro = Intro();
        ASSERT_TRUE(intro) << "the card is up";
        TapOn(*intro->openButton);
        tw->StepSeconds(0.5f);
    }
    static MachineUpgradeButton* ButtonOf(const std::string& machineID) {
        for (MachineUpgradeButton* b : engine::FindObjectsOfType<MachineUpgradeButton>())
            if (b->Machine() && b->Machine()->settings->machineID == machineID) return b;
        return nullptr;
    }
    static int Money() { return CurrencyManager::Instance() ? CurrencyManager::Instance()->CurrentTotal() : -1; }
    static void SetMoney(int amount) {
        const int now = Money();
        if (amount > now) Events::CurrencyEvents::AddMoney(amount - now);
        if (amount < now) Events::CurrencyEvents::SpendMoney(now - amount);
    }
    // The player leaves the game and comes back: a new world over the same save.
    void Restart() {
        engine::Application::NotifyQuit();
        tw.reset();
        engine::SaveStore::CloseShared();
        tw = std::make_unique<testing_support::TestWorld>();
        engine::Screen::Set(720, 1280, 0.0f);
        tw->world().GetSystem<engine::InputSystem>();
    }
    static bool Open(const engine::CanvasGroup* bubble) { return bubble && bubble->interactable && bubble->blocksRaycasts; }
    // Lets the shop run (customers walk in, workers serve them) until the
    // balance reaches `amount`.
    void ServeUntil(int amount) {
        ASSERT_TRUE(tw->StepUntil([&] { return Money() >= amount; }, 60 * 240))
            << "customers served until " << amount << ", have " << Money();
    }
    static UI::Shop::HUD::ShopHUDButton& HUDUpgrade() {
        return *engine::FindObjectOfType<UI::Shop::HUD::ShopHUD>()->upgradeButton;
    }
    static UI::Shop::ShopUpgradeUI& UpgradeScreen() { return *engine::FindObjectOfType<UI::Shop::ShopUpgradeUI>(); }
};

}  // namespace shop_tests
