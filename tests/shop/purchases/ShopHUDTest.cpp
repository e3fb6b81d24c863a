#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/ShopEvents.h"
#include "shop/managers/ShopUpgradesManager.h"
#include "shop/ui/ShopHUD.h"
#include "shop/ui/ShopHUDButton.h"
#include "shop/ui/ShopHUDButtonBoost.h"
#include "tests/shop/floor/Listening.h"
#include "tests/shop/purchases/PurchasesFixture.h"

#include <string>
#include <vector>

using namespace shop_tests;
using Events::ShopEvents;
using UI::Shop::HUD::ShopHUD;
using UI::Shop::HUD::ShopHUDButton;
using UI::Shop::HUD::ShopHUDButtonBoost;

namespace {

class ShopHUDTest : public PurchasesFixture {
protected:
    static ShopHUD& Bar() { return *engine::FindObjectOfType<ShopHUD>(); }
    static ShopHUDButtonBoost& Boost() { return *engine::FindObjectOfType<ShopHUDButtonBoost>(); }
    // Which of upgrade, shop, build and boost are up (and drawn at full size).
    static std::vector<bool> Shown() {
        std::vector<bool> up;
        for (const auto& b : {Bar().upgradeButton, Bar().shopButton, Bar().buildButton, Bar().boostButton}) {
            up.push_back(b->IsShown());
            EXPECT_FLOAT_EQ(b->transform().localScale().x, b->IsShown() ? 1.0f : 0.0f) << b->gameObject().name;
        }
        return up;
    }
    void SaveLevel(const char* machine, int level) {
        auto settings = engine::Resources::Load<MachineSettings>(std::string("Settings/Shop/Machine_") + machine);
        ASSERT_TRUE(settings);
        Save(*settings, MachineRecord(level, 0, 300));
    }
    static void SkipIntro() {
        Brackwell::Utilities::Data::DataUtility::Save(Brackwell::Manager::Data::DataKey::SHOP_ONBOARDING_INTRO, true);
    }

    std::vector<bool> boosts;
    Listening<bool> boosting{ShopEvents::OnShopBoost, [this](bool on) { boosts.push_back(on); }};
    int opens = 0;
    Listening<> opening{ShopEvents::OnShopOpen, [this] { ++opens; }};
};

}  // namespace

// On the onboarding shop the designated machine's saved level decides which
// buttons are up once the shop data is loaded (upgrade from 3, build from 15,
// boost from 20, the shop button never); on another shop none is.
TEST_F(ShopHUDTest, TheButtonsTheSavedLevelHasEarnedAreUpOnTheOnboardingShopOnly) {
    struct Case {
        const char* scene;
        const char* machine;
        int level;
        std::vector<bool> shown;  // upgrade, shop, build, boost
    };
    // One save through the cases: each sets its machine, so another shop's
    // machine at its top comes first, while the designated one has no record.
    const std::vector<Case> cases = {
        {"Shop_01", "Planks", 25, {false, false, false, false}}, {"Shop_01", "Gravel", 0, {false, false, false, false}},
        {"Shop_01", "Gravel", 2, {false, false, false, false}},  {"Shop_01", "Gravel", 3, {true, false, false, false}},
        {"Shop_01", "Gravel", 15, {true, false, true, false}},   {"Shop_01", "Gravel", 20, {true, false, true, true}},
        {"Shop_02", "Bricks", 25, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.machine + " " + std::to_string(c.level));
        Restart();
        SkipIntro();
        SaveLevel(c.machine, c.level);
        Open(c.scene);
        EXPECT_EQ(Shown(), c.shown);
    }
}

// Upgrading the designated machine from 2 to 3 pops the upgrade button in;
// another machine reaching 20 changes nothing.
TEST_F(ShopHUDTest, APurchaseOfTheDesignatedMachineRevealsTheNextButton) {
    SkipIntro();
    Brackwell::Utilities::Data::DataUtility::Save(Brackwell::Manager::Data::DataKey::SHOP_ONBOARDING_UPGRADE, true);
    SaveLevel("Gravel", 2);
    SaveLevel("Planks", 19);
    Open("Shop_01");
    SetMoney(100000);
    MachineUpgradeButton* planks = ButtonOf("Planks");
    MachineUpgradeButton* gravel = ButtonOf("Gravel");
    ASSERT_TRUE(planks && gravel);
    planks->MachineUpgradeClicked();
    tw->StepSeconds(0.4f);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    gravel->MachineUpgradeClicked();
    tw->StepSeconds(0.4f);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
}

// The boost runs 20 s of whole seconds on screen, takes one tap however many
// come, and ends with the speeds back and the button clickable again.
TEST_F(ShopHUDTest, TheBoostCountsDownWholeSecondsAndEndsOnce) {
    SkipIntro();
    SaveLevel("Gravel", 20);
    Open("Shop_01");
    auto& upgrades = *Shop::Managers::ShopUpgradesManager::Instance();
    ShopHUDButtonBoost& boost = Boost();
    EXPECT_EQ(boost.timerTMP->text(), "");
    TapOn(*boost.Button());
    TapOn(*boost.Button());
    EXPECT_EQ(boosts, std::vector<bool>{true});
    EXPECT_FALSE(boost.Button()->interactable);
    EXPECT_FLOAT_EQ(upgrades.TotalMachineUpgrades(), 100.0f);
    struct Tick {
        float at;  // seconds after the tap
        const char* text;
    };
    float elapsed = 3.0f / 60.0f;  // the second tap's frames
    for (const Tick& t : {Tick{0.5f, "0:20"}, Tick{1.2f, "0:19"}, Tick{15.1f, "0:05"}, Tick{19.9f, "0:01"},
                          Tick{20.2f, "0:00"}}) {
        tw->StepSeconds(t.at - elapsed);
        elapsed = t.at;
        EXPECT_EQ(boost.timerTMP->text(), t.text) << "at " << t.at << " s";
    }
    EXPECT_EQ(boosts, (std::vector<bool>{true, false}));
    EXPECT_TRUE(boost.Button()->interactable);
    EXPECT_FLOAT_EQ(upgrades.TotalMachineUpgrades(), 0.0f);
}

// A trip to a cargo level kills every tween, the countdown's too: the boost
// waits out the trip and carries on with its seconds, ending exactly once;
// the intro card does not open the shop again when the data reloads; a bar
// torn down mid-boost ends its boost.
TEST_F(ShopHUDTest, ABoostAcrossATripEndsExactlyOnce) {
    SaveLevel("Gravel", 20);
    // Deliveries soon pay for an upgrade; its first-time pointer would hold the taps.
    Brackwell::Utilities::Data::DataUtility::Save(Brackwell::Manager::Data::DataKey::SHOP_ONBOARDING_UPGRADE, true);
    Open("Shop_01");
    TapOpen();
    ASSERT_EQ(opens, 1);
    TapOn(*Boost().Button());
    tw->StepSeconds(5.0f);
    auto gravel = engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_Gravel");
    Data().LoadGrabLevel(gravel.get());
    ASSERT_TRUE(tw->StepUntil([&] { return Brackwell::Events::LevelEvents::hasStarted(); }, 600));
    tw->StepSeconds(30.0f);  // longer than the boost
    EXPECT_EQ(boosts, std::vector<bool>{true}) << "the shop is away: its boost waits";
    int active = 0;
    Listening<> back{ShopEvents::OnShopActive, [&] { ++active; }};
    Data().GrabLevelFinished();
    ASSERT_TRUE(tw->StepUntil([&] { return active > 0; }, 600));
    tw->StepSeconds(2.0f);  // the shop data loads again
    EXPECT_EQ(opens, 2) << "once by the trip's return, never by the card";
    EXPECT_EQ(boosts, std::vector<bool>{true});
    tw->StepSeconds(14.0f);
    EXPECT_EQ(boosts, (std::vector<bool>{true, false})) << "the 15 s left ran out";
    EXPECT_TRUE(Boost().Button()->interactable);

    TapOn(*Boost().Button());
    engine::Destroy(Bar().gameObject());
    tw->Step(2);
    EXPECT_EQ(boosts, (std::vector<bool>{true, false, true, false}));
}

// First visit: the card is up until its button is tapped, which starts the
// shop once and is remembered; later data loads only put the card away. A
// later visit opens the shop as the data loads, without the card.
TEST_F(ShopHUDTest, TheIntroCardOpensTheShopOncePerVisit) {
    Open("Shop_01");
    Shop::UI::ShopIntroUI* intro = Intro();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->canvasGroup()->alpha(), 1.0f);
    EXPECT_EQ(opens, 0) << "nobody comes in before the card is tapped";
    std::vector<std::string> order;
    Listening<> a{ShopEvents::OnShopActive, [&] { order.push_back("active"); }};
    Listening<> o{ShopEvents::OnShopOpen, [&] { order.push_back("open"); }};
    TapOpen();
    EXPECT_EQ(order, (std::vector<std::string>{"active", "open"}));
    EXPECT_TRUE(Brackwell::Utilities::Data::DataUtility::Load(Brackwell::Manager::Data::DataKey::SHOP_ONBOARDING_INTRO,
                                                              false));
    for (int load = 0; load < 2; ++load) {
        ShopEvents::ShopDataLoaded();
        tw->Step();
    }
    EXPECT_EQ(opens, 1) << "two later data loads";
    EXPECT_FALSE(intro->gameObject().activeSelf());

    Restart();
    int later = 0;  // a new game's channels start empty
    Listening<> again{ShopEvents::OnShopOpen, [&] { ++later; }};
    Open("Shop_01");
    EXPECT_EQ(later, 1) << "a later visit opens at once";
    ASSERT_TRUE(engine::FindObjectsOfType<Shop::UI::ShopIntroUI>().empty()) << "the card took itself away";
}
