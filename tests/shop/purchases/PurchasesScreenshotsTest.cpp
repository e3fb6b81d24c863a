#include "engine/render/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/UIEvents.h"
#include "shop/ui/MachineUpgradeStar.h"
#include "shop/ui/ShopHUDButtonBoost.h"
#include "shop/ui/ShopUpgradeItem.h"
#include "shop/ui/ShopUpgradeUI.h"
#include "tests/shop/purchases/PurchasesFixture.h"
#include "tests/shop/scenes/PhoneDisplay.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace shop_tests;

namespace {

using shop_tests::PixelAt;
using shop_tests::RectMiddle;

// Off-screen pictures of the shop's purchases, for the record.
class PurchasesScreenshots : public PurchasesFixture {
protected:
    void SetUp() override { display = OpenPhoneDisplay(tw->world()); }
    // Saves the frame as it stands now and returns its pixels, rows from the top.
    std::vector<uint8_t> Shoot(const char* file) {
        tw->Step();
        return shop_tests::SavePhoneFrame(*display, file, "purchases");
    }
    std::unique_ptr<engine::Display> display;
};

}  // namespace

// The intro card of a first visit, a machine's open bubble with its stars,
// the upgrade screen, and the heads-up bar with the boost counting down.
TEST_F(PurchasesScreenshots, IntroBubbleUpgradeScreenAndBoost) {
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    auto gravel = engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_Gravel");
    Save(*gravel, MachineRecord(20, 0, 400));
    // An upgrade bought before: no onboarding pointer takes the taps.
    Brackwell::Utilities::Data::DataUtility::Save(Brackwell::Manager::Data::DataKey::SHOP_ONBOARDING_UPGRADE, true);
    Open("Shop_01");
    std::vector<uint8_t> px = Shoot("purchases_intro.png");
    const engine::Color open = PixelAt(px, RectMiddle(*Intro()->openButton) - engine::Vector3(120.0f, 0.0f, 0.0f));
    EXPECT_GT(open.g, 0.5f) << "the green open button";
    EXPECT_LT(open.r, 0.3f);

    TapOpen();
    MachineUpgradeButton* b = ButtonOf("Gravel");
    ASSERT_TRUE(b);
    SetMoney(5000);
    TapOn(*b->showButton);
    tw->StepSeconds(1.0f);
    px = Shoot("purchases_bubble.png");
    const engine::Color star = PixelAt(px, RectMiddle(*b->Stars()[0]));
    EXPECT_GT(star.r, 0.8f) << "the first star earned, gold";
    EXPECT_GT(star.g, 0.6f);
    EXPECT_LT(star.b, 0.4f);

    engine::ScriptedInput::Tap({600.0f, 100.0f});
    tw->StepSeconds(1.2f);
    auto* hudBoost = engine::FindObjectOfType<UI::Shop::HUD::ShopHUDButtonBoost>();
    ASSERT_TRUE(hudBoost);
    TapOn(*hudBoost->Button());
    tw->StepSeconds(3.4f);
    px = Shoot("purchases_boost.png");
    EXPECT_EQ(hudBoost->timerTMP->text(), "0:17");

    Brackwell::Events::UIEvents::ShopUpgradeShow();
    tw->StepSeconds(0.5f);
    px = Shoot("purchases_upgrade_screen.png");
    auto* screen = engine::FindObjectOfType<UI::Shop::ShopUpgradeUI>();
    ASSERT_TRUE(screen && !screen->Items().empty());
    const engine::Color row = PixelAt(px, RectMiddle(*screen->Items().front()) + engine::Vector3(0.0f, 50.0f, 0.0f));
    EXPECT_LT(row.r, 0.3f) << "the dark row of the first offer";
}
