#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ShopUpgradesManager.h"
#include "shop/ui/HintPointerUI.h"
#include "shop/ui/ShopUpgradeItem.h"
#include "shop/ui/ShopUpgradeUI.h"
#include "tests/shop/floor/Listening.h"
#include "tests/shop/purchases/PurchasesFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace shop_tests;
using Brackwell::Events::UIEvents;
using Events::ShopEvents;
using Shop::Managers::ShopUpgradesManager;
using UI::Shop::ShopUpgradeItem;
using UI::Shop::ShopUpgradeUI;

namespace {

class ShopUpgradeUITest : public PurchasesFixture {
protected:
    static ShopUpgradeUI& Screen() { return *engine::FindObjectOfType<ShopUpgradeUI>(); }
    static ShopUpgradesManager& Upgrades() { return *ShopUpgradesManager::Instance(); }
    void OpenScreen() {
        UIEvents::ShopUpgradeShow();
        tw->StepSeconds(0.4f);
    }
    static ShopUpgradeItem* Row(const std::string& name) {
        for (const auto& row : Screen().Items())
            if (row && row->Upgrade()->settings->upgradeName == name) return row.get();
        return nullptr;
    }
    static std::vector<float> RowYs() {
        std::vector<float> ys;
        for (const auto& row : Screen().Items())
            ys.push_back(dynamic_cast<engine::RectTransform&>(row->transform()).anchoredPosition().y);
        return ys;
    }
    static float ContentBottom() { return Screen().contentRect->offsetMin().y; }
    static bool HintShown() { return Screen().GetComponentInChildren<HintPointerUI>(true)->IsShown(); }

    // Each availability announcement, as "seconds:answer".
    std::vector<std::string> announced;
    Listening<bool> availability{ShopEvents::OnShopUpgradeAvailable, [this](bool any) {
                                     announced.push_back(std::to_string(engine::Time::time()).substr(0, 4) +
                                                         (any ? ":yes" : ":no"));
                                 }};
};

}  // namespace

// The onboarding shop's four offers stack 150 high with 19 between them and
// the scroll content is sized from them; each one bought from the screen
// applies its upgrade and takes its price, and the rows below close up.
TEST_F(ShopUpgradeUITest, EachOfferBoughtFromTheScreenAppliesAndTheRowsCloseUp) {
    Open("Shop_01");
    TapOpen();
    ASSERT_EQ(Screen().Items().size(), 4u);
    EXPECT_EQ(RowYs(), (std::vector<float>{0.0f, -169.0f, -338.0f, -507.0f}));
    EXPECT_FLOAT_EQ(Screen().TotalSize(), 1014.0f);
    EXPECT_FLOAT_EQ(ContentBottom(), -(1014.0f / 4.0f - 150.0f));
    SetMoney(1000);
    OpenScreen();

    struct Buy {
        const char* name;
        int cost;
        std::function<float()> total;
        float expected;
        std::vector<float> rowsAfter;
        float bottomAfter;
    };
    const std::vector<Buy> buys = {
        {"Oiled Gears", 150, [] { return Upgrades().TotalMachineUpgrades(); }, 25.0f, {0.0f, -169.0f, -338.0f}, -19.0f},
        {"Bigger Counter", 100, [] { return float(Upgrades().TotalAdditionalCustomers()); }, 1.0f, {0.0f, -169.0f},
         -(169.0f / 2.0f - 150.0f)},
        {"Running Shoes", 300, [] { return Upgrades().TotalWorkerMovementUpgrades(); }, 25.0f, {0.0f}, 150.0f},
        // The last row: nothing left to place, the content keeps its size.
        {"New Hire", 250, [] { return float(Upgrades().TotalAdditionalWorkers()); }, 1.0f, {}, 150.0f},
    };
    for (const Buy& b : buys) {
        SCOPED_TRACE(b.name);
        ShopUpgradeItem* row = Row(b.name);
        ASSERT_TRUE(row);
        const int before = Money();
        EXPECT_EQ(b.total(), 0.0f);
        TapOn(*row);
        EXPECT_EQ(b.total(), b.expected);
        EXPECT_EQ(Money(), before - b.cost);
        EXPECT_FALSE(row->gameObject().activeSelf());
        EXPECT_EQ(RowYs(), b.rowsAfter);
        EXPECT_FLOAT_EQ(ContentBottom(), b.bottomAfter);
    }
    EXPECT_TRUE(Upgrades().GetActiveUpgrades().empty()) << "saved as bought";
}

// A row is clickable only while the money covers it (equal is enough), and
// its click is checked again: a click the money no longer covers applies
// nothing and takes nothing; two clicks in one frame buy once.
TEST_F(ShopUpgradeUITest, ARowBuysOnceAndOnlyWithTheMoney) {
    Open("Shop_01");
    TapOpen();
    OpenScreen();
    ShopUpgradeItem* counter = Row("Bigger Counter");
    ASSERT_TRUE(counter);
    SetMoney(99);
    EXPECT_FALSE(counter->Button()->interactable);
    EXPECT_EQ(counter->costTMP->color(), counter->unavailableColor);
    counter->OnButtonClicked();
    EXPECT_EQ(Upgrades().TotalAdditionalCustomers(), 0);
    EXPECT_EQ(Money(), 99);
    EXPECT_EQ(Screen().Items().size(), 4u);

    SetMoney(100);
    EXPECT_TRUE(counter->Button()->interactable);
    EXPECT_NE(counter->costTMP->color(), counter->unavailableColor);
    SetMoney(1000);
    counter->OnButtonClicked();
    counter->OnButtonClicked();
    EXPECT_EQ(Upgrades().TotalAdditionalCustomers(), 1);
    EXPECT_EQ(Money(), 900);
}

// A quarter of a second after the last of several money changes the screen
// says once whether anything is affordable; once the last offer is bought it
// says no, so no badge is left on for an empty screen.
TEST_F(ShopUpgradeUITest, AvailabilityFollowsTheLastMoneyChangeAndEndsWithTheLastOffer) {
    Open("Shop_01");
    TapOpen();
    announced.clear();
    const float start = engine::Time::time();
    Events::CurrencyEvents::AddMoney(10);  // 40
    tw->StepSeconds(0.1f);
    Events::CurrencyEvents::AddMoney(70);  // 110: the counter's 100 is covered
    tw->StepSeconds(0.2f);
    EXPECT_TRUE(announced.empty()) << "still waiting";
    tw->StepSeconds(0.1f);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_NE(announced[0].find(":yes"), std::string::npos);
    EXPECT_NEAR(std::stof(announced[0]) - start, 0.35f, 0.05f);

    SetMoney(10000);
    OpenScreen();
    for (const char* name : {"Bigger Counter", "Oiled Gears", "New Hire", "Running Shoes"}) TapOn(*Row(name));
    tw->StepSeconds(0.5f);
    ASSERT_FALSE(announced.empty());
    EXPECT_NE(announced.back().find(":no"), std::string::npos) << "nothing is left for sale";
}

// On the onboarding shop the screen's pointer shows at each opening until
// the first upgrade is ever bought; that purchase is saved, also across a
// restart.
TEST_F(ShopUpgradeUITest, TheOnboardingPointerShowsUntilTheFirstPurchaseEver) {
    Open("Shop_01");
    TapOpen();
    SetMoney(1000);
    OpenScreen();
    EXPECT_TRUE(HintShown());
    Screen().HideScreen();
    tw->StepSeconds(0.4f);
    OpenScreen();
    EXPECT_TRUE(HintShown()) << "again until something is bought";
    TapOn(*Row("Bigger Counter"));
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(Brackwell::Utilities::Data::DataUtility::Load(Brackwell::Manager::Data::DataKey::SHOP_ONBOARDING_UPGRADE,
                                                              false));
    Screen().HideScreen();
    tw->StepSeconds(0.4f);
    OpenScreen();
    EXPECT_FALSE(HintShown());

    Restart();
    Open("Shop_01");
    OpenScreen();
    EXPECT_FALSE(HintShown()) << "remembered";
    EXPECT_EQ(Screen().Items().size(), 3u) << "the bought offer stays bought";
}
