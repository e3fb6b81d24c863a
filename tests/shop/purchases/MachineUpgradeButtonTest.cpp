#include "engine/render/Sprite.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "framework/tween/TweenGroup.h"
#include "tests/shop/floor/Listening.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/ui/AlertBadgeUI.h"
#include "shop/ui/HintPointerUI.h"
#include "shop/ui/MachineUpgradeStar.h"
#include "tests/shop/purchases/PurchasesFixture.h"

#include <string>
#include <vector>

using namespace shop_tests;
using Events::CurrencyEvents;
using Events::ShopEvents;

namespace {

class MachineUpgradeButtonTest : public PurchasesFixture {
protected:
    static int StarsShown(const MachineUpgradeButton& b) {
        int n = 0;
        for (const auto& s : b.Stars()) n += s && s->IsShown();
        return n;
    }
    static float Bar(const MachineUpgradeButton& b) { return b.progressBarFill->fillAmount(); }
    static float ShowButtonY(const MachineUpgradeButton& b) { return b.showButton->transform().localPosition().y; }

    // Every purchase announcement and spend, in order.
    std::vector<std::string> trail;
    Listening<MachineSettings*, int> purchased{ShopEvents::OnMachineUpgradePurchased, [this](MachineSettings* m, int l) {
                                                   trail.push_back("purchased " + (m ? m->machineID : "?") + " " +
                                                                   std::to_string(l));
                                               }};
    Listening<int> spent{CurrencyEvents::OnSpendMoney, [this](int v) { trail.push_back("spend " + std::to_string(v)); }};
};

}  // namespace

// A fresh onboarding shop: the first machine is unlocked from its bubble with
// the starting money, the purchase announced before the money is spent, and
// each level after it priced from the designer's growth, truncated toward
// zero (1.08^2 x 60 = 69.98 is 69; 1.2^2 x 20 = 28.8 is 28), with the stars
// and the bar of the levels reached.
TEST_F(MachineUpgradeButtonTest, UnlockAndEveryUpgradeStepPricedStarredAndPaid) {
    // At level 3 the heads-up upgrade button would point the player to the
    // shop's upgrades and close this bubble; an upgrade bought before keeps
    // the steps here in one bubble.
    Brackwell::Utilities::Data::DataUtility::Save(Brackwell::Manager::Data::DataKey::SHOP_ONBOARDING_UPGRADE, true);
    Open("Shop_01");
    TapOpen();
    MachineUpgradeButton* gravel = ButtonOf("Gravel");
    ASSERT_TRUE(gravel) << "every machine has its button once the shop is open";
    ASSERT_TRUE(ButtonOf("Planks"));
    EXPECT_EQ(gravel->MachineLevel(), 0);
    EXPECT_EQ(gravel->machineNameUnlockTMP->text(), "Gravel Line");
    EXPECT_EQ(gravel->unlockCostTMP->text(), "<sprite=0>25");
    EXPECT_FLOAT_EQ(ShowButtonY(*gravel), -20.0f);
    EXPECT_TRUE(gravel->unlockButton->interactable) << "30 pays 25";

    TapOn(*gravel->showButton);
    tw->StepSeconds(0.5f);
    ASSERT_TRUE(Open(gravel->unlockBubble.get()));
    trail.clear();
    TapOn(*gravel->unlockButton);
    EXPECT_EQ(trail, (std::vector<std::string>{"purchased Gravel 1", "spend 25"}));
    EXPECT_EQ(Money(), 5);
    EXPECT_EQ(Saved(*gravel->Machine()->settings).MachineLevel(), 1);
    tw->StepSeconds(1.2f);
    EXPECT_FALSE(Open(gravel->unlockBubble.get())) << "the unlock closes the bubbles";
    EXPECT_TRUE(gravel->showButton->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ShowButtonY(*gravel), -80.0f);
    EXPECT_EQ(gravel->_showButtonImage->sprite.get(), gravel->arrowSprite.get());
    EXPECT_TRUE(gravel->Machine()->IsInitialized()) << "the machine stands on the floor";

    struct Step {
        int level;
        const char* crate;
        int cost;
        int stars;
        float bar;
    };
    // Gravel: 5 a product, 12 a crate, x1.08 a level; 20 a level, x1.2; stars at 3, 5, 10, ...
    const std::vector<Step> steps = {
        {1, "60", 20, 0, 1.0f / 3.0f}, {2, "64", 24, 0, 2.0f / 3.0f}, {3, "69", 28, 1, 0.0f},
        {4, "75", 34, 1, 0.5f},        {5, "81", 41, 2, 0.0f},         {6, "88", 49, 2, 0.2f},
    };
    SetMoney(1000);
    TapOn(*gravel->showButton);
    tw->StepSeconds(0.5f);
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("level " + std::to_string(s.level));
        tw->StepSeconds(0.3f);  // the bar has filled
        EXPECT_EQ(gravel->MachineLevel(), s.level);
        EXPECT_EQ(gravel->levelTMP->text(), "Level " + std::to_string(s.level));
        EXPECT_EQ(gravel->machineNameTMP->text(), "Gravel");
        EXPECT_EQ(gravel->productPriceTMP->text(), s.crate);
        EXPECT_EQ(gravel->upgradePriceTMP->text(), "<sprite=0>" + std::to_string(s.cost));
        EXPECT_EQ(std::to_string(gravel->Machine()->ProductPrice()), s.crate) << "the machine sells at the shown price";
        EXPECT_EQ(StarsShown(*gravel), s.stars);
        EXPECT_NEAR(Bar(*gravel), s.bar, 1e-4f);
        if (i + 1 == steps.size()) break;
        const int before = Money();
        trail.clear();
        TapOn(*gravel->purchaseButton);
        EXPECT_EQ(trail, (std::vector<std::string>{"purchased Gravel " + std::to_string(s.level + 1),
                                                   "spend " + std::to_string(s.cost)}));
        EXPECT_EQ(Money(), before - s.cost);
    }
    EXPECT_EQ(Saved(*gravel->Machine()->settings).MachineLevel(), 6);
}

// A purchase is offered only while the balance covers it and the machine is
// below its last star level, and a click is checked again: a click the money
// does not cover (or past the last level) buys nothing, spends nothing and
// leaves the saved level alone.
TEST_F(MachineUpgradeButtonTest, APurchaseTheMoneyOrTheLevelsDoNotAllowIsRefused) {
    auto gravel = engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_Gravel");
    auto planks = engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_Planks");
    Save(*planks, MachineRecord(25, 0, 100));  // the last star level
    Open("Shop_01");
    TapOpen();
    MachineUpgradeButton* g = ButtonOf("Gravel");
    MachineUpgradeButton* p = ButtonOf("Planks");
    ASSERT_TRUE(g && p);

    SetMoney(24);
    EXPECT_FALSE(g->IsUpgradeAvailable());
    EXPECT_FALSE(g->unlockButton->interactable);
    EXPECT_EQ(g->unlockCostTMP->color(), g->unavailableColor);
    EXPECT_FALSE(g->icon->IsVisible());
    SetMoney(25);
    EXPECT_TRUE(g->IsUpgradeAvailable()) << "equal is enough";
    EXPECT_TRUE(g->unlockButton->interactable);
    EXPECT_NE(g->unlockCostTMP->color(), g->unavailableColor);
    EXPECT_TRUE(g->icon->IsVisible()) << "the badge says it can be bought";

    SetMoney(1000000);
    EXPECT_FALSE(p->IsUpgradeAvailable()) << "nothing above the last star level";
    EXPECT_FALSE(p->icon->IsVisible());

    struct Case {
        const char* what;
        MachineUpgradeButton* button;
        int money;
    };
    for (const Case& c : {Case{"locked, one short", g, 24}, Case{"at the last level", p, 1000000}}) {
        SCOPED_TRACE(c.what);
        const int level = c.button->MachineLevel();
        SetMoney(c.money);
        trail.clear();
        if (level == 0) c.button->MachineUnlockClicked();
        else c.button->MachineUpgradeClicked();
        tw->Step();
        EXPECT_TRUE(trail.empty()) << trail.front();
        EXPECT_EQ(c.button->MachineLevel(), level);
        EXPECT_EQ(Money(), c.money);
        EXPECT_EQ(Data().GetMachineLevel(c.button->Machine()->settings.get()), level);
    }
}

// Opening one machine's bubble closes the other's; a tap outside closes
// every bubble. On the onboarding shop the first machine's pointer shows
// while it can be bought at level 1 or below, hides while its bubble is
// open and shows again when it closes.
TEST_F(MachineUpgradeButtonTest, OneBubbleOpenAtATimeAndTheOnboardingPointerFollowsIt) {
    Open("Shop_01");
    TapOpen();
    MachineUpgradeButton* g = ButtonOf("Gravel");
    MachineUpgradeButton* p = ButtonOf("Planks");
    ASSERT_TRUE(g && p);
    HintPointerUI* hint = g->GetComponentInChildren<HintPointerUI>(true);
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->IsShown()) << "30 pays the unlock";
    EXPECT_FALSE(p->GetComponentInChildren<HintPointerUI>(true)->IsShown()) << "only the first machine points";

    TapOn(*g->showButton);
    tw->StepSeconds(1.2f);
    EXPECT_TRUE(Open(g->unlockBubble.get()));
    EXPECT_FALSE(hint->IsShown());
    TapOn(*p->showButton);
    tw->StepSeconds(1.2f);
    EXPECT_FALSE(Open(g->unlockBubble.get()));
    EXPECT_TRUE(Open(p->unlockBubble.get()));
    EXPECT_TRUE(hint->IsShown()) << "closed again and still affordable";

    SetMoney(10);
    EXPECT_FALSE(hint->IsShown()) << "no longer affordable";
    // With no pointer up, nothing holds the taps: one on the empty floor closes the bubble.
    engine::ScriptedInput::Tap({360.0f, 300.0f});
    tw->StepSeconds(1.2f);
    EXPECT_FALSE(Open(p->unlockBubble.get()));
    EXPECT_TRUE(p->showButton->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(p->unlockBubble->transform().localScale().y, 0.0f);
}

namespace {

// One button from the game's template, over a machine made in code.
class StarListTest : public ShopFixture {
protected:
    ~StarListTest() override { tw.reset(); }
    MachineUpgradeButton& ButtonFor(MachineSettings& m, int savedLevel) {
        Save(m, MachineRecord(savedLevel, 0, 100));
        Data().SetMachineSettings({&m});
        tw->Create("Money").AddComponent<CurrencyManager>();
        Events::CurrencyEvents::AddMoney(1000000);
        auto& machine = tw->Create("Machine").AddComponent<Shop::Machines::ShopMachineHandler>();
        machine.settings = engine::Ref<MachineSettings>(&m);
        auto& canvas = tw->Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject* proto = engine::Resources::LoadTemplate("ui/MachineUpgradeButton");
        EXPECT_TRUE(proto);
        auto& button = *engine::Instantiate(*proto, &canvas.transform()).GetComponent<MachineUpgradeButton>();
        button.SetMachine(&machine);
        tw->StepSeconds(0.5f);
        return button;
    }
};

}  // namespace

// Star lists the bubble cannot show as meant are reported when the machine
// is assigned and shown soundly: no list means nothing above the level, no
// step between two stars leaves the bar full, stars past the bubble's are
// skipped, and a list too short to have a step measures from 0.
TEST_F(StarListTest, StarListsThatCannotBeShownAreReportedAndShownSoundly) {
    struct Case {
        std::vector<int> stars;
        int level;
        const char* warning;
        float bar;
        int shown;
        bool available;
    };
    const std::vector<Case> cases = {
        {{}, 1, "fewer than two", 1.0f, 0, false},
        {{5}, 3, "fewer than two", 0.6f, 0, true},
        {{5}, 5, "fewer than two", 0.0f, 1, false},
        {{3, 3, 5}, 3, "not increasing", 0.0f, 2, true},
        {{3, 5, 5}, 5, "not increasing", 1.0f, 3, false},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 8, "only 6 star(s)", 0.0f, 6, false},
        {{3, 5, 10}, 7, nullptr, 0.4f, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.stars.size()) + " star levels");
        tw.reset();  // a new game for each list
        tw = std::make_unique<testing_support::TestWorld>();
        MachineSettings& m = NewMachine("Stone" + std::to_string(&c - cases.data()));
        m.starUpgrades = c.stars;
        MachineUpgradeButton& b = ButtonFor(m, c.level);
        if (c.warning) EXPECT_TRUE(log().Contains(c.warning));
        else EXPECT_FALSE(log().Contains("starUpgrades"));
        EXPECT_NEAR(b.progressBarFill->fillAmount(), c.bar, 1e-4f);
        int shown = 0;
        for (const auto& s : b.Stars()) {
            shown += s->IsShown();
            // An earned star is lit, the others stay an outline.
            EXPECT_FLOAT_EQ(s->transform().Find("Fill")->GetComponent<engine::Image>()->color().a, s->IsShown() ? 1.0f : 0.0f);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(b.IsUpgradeAvailable(), c.available);
    }
}
