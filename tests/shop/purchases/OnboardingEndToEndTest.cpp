#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/CustomerEvents.h"
#include "shop/managers/ShopUpgradesManager.h"
#include "shop/ui/HintPointerUI.h"
#include "shop/ui/ShopUpgradeItem.h"
#include "tests/shop/floor/Listening.h"
#include "tests/shop/purchases/PurchasesFixture.h"

#include <string>

using namespace shop_tests;
using Brackwell::Manager::Data::DataKey;
using Brackwell::Utilities::Data::DataUtility;
using Shop::Managers::ShopUpgradesManager;

namespace {

class OnboardingEndToEnd : public PurchasesFixture {
protected:
    int served = 0;
    Listening<::CustomerEvents::Customer*> receiving{::CustomerEvents::OnOrderReceived,
                                                     [this](::CustomerEvents::Customer*) { ++served; }};
};

}  // namespace

// A new player's first visit, by taps only: the intro card opens the shop,
// the first machine is unlocked from its bubble with the starting money,
// customers are served until upgrades can be paid, two levels are bought
// from the bubble (the second brings up the heads-up upgrade button), the
// upgrade screen is opened from it and an offer bought; a restart keeps it all.
TEST_F(OnboardingEndToEnd, FromANewGameToTheFirstShopUpgrade) {
    StartGame();  // taps the card open
    Shop::UI::ShopIntroUI* intro = Intro();
    ASSERT_TRUE(intro);
    tw->StepSeconds(0.5f);
    EXPECT_TRUE(intro->IsIntroFinished());
    EXPECT_EQ(intro->canvasGroup()->alpha(), 0.0f) << "the card faded away";
    MachineUpgradeButton* gravel = ButtonOf("Gravel");
    ASSERT_TRUE(gravel);
    EXPECT_EQ(Money(), 30);

    TapOn(*gravel->showButton);
    tw->StepSeconds(1.0f);
    TapOn(*gravel->unlockButton);
    EXPECT_EQ(gravel->MachineLevel(), 1);
    EXPECT_EQ(Money(), 5);
    tw->StepSeconds(1.2f);

    ServeUntil(20);
    TapOn(*gravel->showButton);  // the pointer's spot
    tw->StepSeconds(1.0f);
    TapOn(*gravel->purchaseButton);
    EXPECT_EQ(gravel->MachineLevel(), 2);
    ServeUntil(24);
    TapOn(*gravel->purchaseButton);
    EXPECT_EQ(gravel->MachineLevel(), 3);
    tw->StepSeconds(0.5f);
    EXPECT_TRUE(HUDUpgrade().IsShown()) << "level 3 of the first machine earns the upgrade button";

    ServeUntil(100);
    tw->StepSeconds(0.5f);  // the screen's check of what can be paid
    EXPECT_TRUE(HUDUpgrade().GetComponentInChildren<HintPointerUI>(true)->IsShown());
    TapOn(HUDUpgrade());
    tw->StepSeconds(0.5f);
    ASSERT_FALSE(UpgradeScreen().Items().empty());
    UI::Shop::ShopUpgradeItem* counter = UpgradeScreen().Items().front().get();
    const int before = Money();
    TapOn(*counter);
    EXPECT_EQ(ShopUpgradesManager::Instance()->TotalAdditionalCustomers(), 1);
    EXPECT_EQ(Money(), before - 100);
    const int money = Money();
    EXPECT_GE(served, 3) << "the money came from customers served";

    Restart();
    StartGame();
    EXPECT_EQ(Money(), money);
    ASSERT_TRUE(ButtonOf("Gravel"));
    EXPECT_EQ(ButtonOf("Gravel")->MachineLevel(), 3);
    EXPECT_EQ(ShopUpgradesManager::Instance()->TotalAdditionalCustomers(), 1);
    EXPECT_EQ(UpgradeScreen().Items().size(), 3u);
    EXPECT_TRUE(HUDUpgrade().IsShown());
    EXPECT_TRUE(DataUtility::Load(DataKey::SHOP_ONBOARDING_INTRO, false));
    EXPECT_TRUE(DataUtility::Load(DataKey::SHOP_ONBOARDING_UPGRADE, false));
}
