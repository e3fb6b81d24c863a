// A new player's road through the whole game, by pointer input only, from a
// fresh save folder: the tutorial, the onboarding shop, customers served,
// refills and VIP jobs played as they come, the first machine upgraded from
// its bubble, a shop upgrade bought from the heads-up bar, the first machine
// grown to the level that brings the boost, the boost run out, and the game
// started again over the same save. It prints the road with the money and
// stock at each stop.
#include "tests/game/NewPlayerRoad.h"

using namespace game_tests;

namespace {

TEST_F(NewPlayerRoad, FromTheFirstStartThroughTheShopAndBackAfterARestart) {
    // A fresh save: the first scene, and the tutorial after the start-up delay.
    ASSERT_FALSE(engine::ProjectSettings::scenes().empty());
    tw->LoadScene(engine::ProjectSettings::scenes().front());
    ASSERT_TRUE(tw->StepUntil([&] { return Loaded("Level_Tutorial"); }, 200)) << "a new game starts with the tutorial";
    Stop("first start: the tutorial");
    {
        levels_test::LevelDriver driver(*tw);
        ASSERT_TRUE(tw->StepUntil([] { return LevelEvents::hasStarted(); }, 50));
        driver.Wait(1.5f);
        driver.TapGrab();  // the hand on the button: the bucket closes in the pile
        driver.Wait(1.4f);
        driver.SteerTo(-3.6f, 10.0f);  // the direction hint: up, and over to the funnel
        driver.SteerTo(4.1f, 9.0f);
        driver.TapGrab();  // stopped at the funnel: the bucket opens
        driver.Wait(2.0f);
        const TrayLevel funnel{"Level_Tutorial", 5.0f, 4.1f, 9.0f, 1.5f};
        for (int i = 0; i < 8 && !LevelEvents::hasEnded(); ++i) Scoop(driver, -3.6f, funnel);
    }
    ASSERT_EQ(levelsWon, 1) << "the tutorial is won by steering alone";
    Stop("the tutorial won");
    TapNext();
    ASSERT_TRUE(tw->StepUntil([&] { return Loaded("Shop_01"); }, 300)) << "the onboarding shop after the tutorial";
    tw->StepSeconds(1.2f);  // the machines announced
    Stop("the onboarding shop, first visit");
    EXPECT_GT(Stock("Gravel"), 0) << "the tutorial's cargo is the first machine's stock";

    // The intro card of a first visit opens the shop; the gravel machine is
    // unlocked from its bubble.
    auto* customers = engine::FindObjectOfType<CustomerManager>();
    ASSERT_NE(customers, nullptr);
    ShopMachineHandler& gravel = Machine("Gravel");
    ASSERT_LE(gravel.settings->unlockCost, Money()) << "the first machine is affordable after the tutorial";
    tw->StepSeconds(0.5f);  // the card faded in
    ASSERT_TRUE(Intro());
    TapOn(*Intro()->openButton);
    EXPECT_TRUE(customers->IsSpawning()) << "the card opened the shop";
    tw->StepSeconds(0.5f);
    MachineUpgradeButton* gravelButton = ButtonOf("Gravel");
    ASSERT_NE(gravelButton, nullptr) << "the gravel machine's button";
    TapOn(*gravelButton->showButton);
    tw->StepSeconds(1.0f);
    TapOn(*gravelButton->unlockButton);
    ASSERT_EQ(Level("Gravel"), 1) << "bought from its bubble";
    tw->StepSeconds(1.0f);
    Stop("the shop open, the gravel machine bought");

    // Customers come in and are served by the workers: money is earned and the
    // machine's stock goes down a crate at a time.
    const int opened = Money();
    ASSERT_TRUE(tw->StepUntil([&] { return Money() > opened; }, 60 * 90)) << "a customer served and paid";
    Stop("a customer served");

    // The stock below the refill share: its button, the machine's cargo level
    // played and won, Next, and more stock.
    UI::Shop::ShopStocksUI* panel = PanelOf(gravel.settings.get());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(tw->StepUntil([&] { return ButtonShown(*panel); }, 60 * 120)) << "the refill is offered";
    const int beforeRefill = Stock("Gravel");
    Stop("the stock is low: refill offered");
    const std::string refillLevel = gravel.settings->levels.front();
    ASSERT_TRUE(Trip(*panel->refillButton, refillLevel, "refill Gravel")) << refillLevel << " is won by steering";
    EXPECT_GT(Stock("Gravel"), beforeRefill - gravel.settings->containerCapacity) << "the won level became stock";
    EXPECT_EQ(Saved("Gravel").LevelIndex(), 1) << "the next refill plays the next level of the list";
    Stop("back from the refill");

    // A VIP's offer on its card, naming the level its job is played in:
    // accepted, the job's level played over the shop and won, Next, and the
    // reward paid once at the return.
    auto* card = engine::FindObjectOfType<ShopCustomerUI>();
    ASSERT_TRUE(customers->GetComponent<CustomerVIPManager>() && card);
    ASSERT_TRUE(tw->StepUntil([&] { return card->canvasGroup()->interactable; }, 60 * 120)) << "a VIP and its offer";
    const CustomerSettings* job = card->Settings();
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(Playable(job->level)) << "the first VIP's job is a level this player knows: " << job->level;
    Stop("a VIP offers " + job->level + " for " + std::to_string(job->amount));
    const size_t beforeJob = earned.size();
    ASSERT_TRUE(Trip(*card->acceptButton, job->level, "the VIP's job")) << job->level << " is won by steering";
    ASSERT_TRUE(tw->StepUntil([&] { return Paid(beforeJob, job->amount) > 0; }, 120)) << "the VIP pays";
    tw->StepSeconds(2.0f);
    EXPECT_EQ(Paid(beforeJob, job->amount), 1) << "paid once";
    Stop("the VIP paid");

    // The gravel machine upgraded from its bubble: level 2, then 3, which
    // brings up the heads-up upgrade button.
    ASSERT_FALSE(HUDUpgrade().IsShown());
    BuyLevel("Gravel");
    const int crateAt2 = gravelButton->ProductPrice();
    EXPECT_GT(crateAt2, UI::Shop::MachineUpgradePrices::CratePrice(*gravel.settings, 1)) << "a dearer crate";
    Stop("gravel upgraded from its bubble");
    BuyLevel("Gravel");
    tw->StepSeconds(0.5f);
    ASSERT_TRUE(HUDUpgrade().IsShown()) << "level 3 of the first machine earns the upgrade button";
    Stop("gravel level 3: the upgrade button is up");

    // A shop upgrade from the heads-up bar: its screen opened, its first row
    // (one more customer at the desk) bought and gone from the list.
    ASSERT_TRUE(PlayUntil([&] { return Money() >= 100; }, 300.0f)) << "the first shop upgrade's price";
    tw->StepSeconds(0.5f);  // the screen's check of what can be paid
    TapOn(HUDUpgrade());
    tw->StepSeconds(0.5f);
    ASSERT_FALSE(UpgradeScreen().Items().empty());
    UI::Shop::ShopUpgradeItem* counter = UpgradeScreen().Items().front().get();
    ASSERT_EQ(counter->Upgrade()->settings->upgradeType, Shop::Upgrades::ShopUpgradeType::AdditionalCustomer);
    const int offers = static_cast<int>(UpgradeScreen().Items().size());
    const int capacity = customers->CurrentMaxCapacity(), price = counter->Cost(), beforeUpgrade = Money();
    const size_t paidFrom = earned.size(), spentFrom = spent.size();
    TapOn(*counter);
    EXPECT_EQ(std::vector<int>(spent.begin() + spentFrom, spent.end()), std::vector<int>{price});
    EXPECT_EQ(Money(), beforeUpgrade - price + EarnedSince(paidFrom));
    EXPECT_EQ(Upgrades().TotalAdditionalCustomers(), 1);
    EXPECT_EQ(customers->CurrentMaxCapacity(), capacity + 1) << "one more customer waits at the desk";
    EXPECT_EQ(static_cast<int>(UpgradeScreen().Items().size()), offers - 1) << "the bought row left the list";
    EXPECT_EQ(DataUtility::Load(DataKey::UPGRADES, UpgradesRecord())._additionalCustomer, 1);
    TapOn(*UpgradeScreen().closeButton);
    tw->StepSeconds(0.5f);
    Stop("a shop upgrade bought: one more customer");

    // The gravel machine grown by play (customers, refills and VIP jobs as
    // they come) to the level that brings the boost button.
    ShopHUDButtonBoost& boost = dynamic_cast<ShopHUDButtonBoost&>(*Bar().boostButton);
    while (Level("Gravel") < Bar().boostButtonShowLevel) {
        EXPECT_FALSE(boost.IsShown()) << "no boost at level " << Level("Gravel");
        BuyLevel("Gravel");
        if (HasFailure()) return;  // a purchase that did not happen would loop for good
        Stop("gravel upgraded");
    }
    tw->StepSeconds(0.5f);
    ASSERT_TRUE(boost.IsShown()) << "the boost button at gravel level " << Level("Gravel");
    Stop("the boost button is up");

    // The boost from its button: every speed 100 % up for twenty seconds,
    // ended exactly once.
    const float machineSpeed = Upgrades().TotalMachineUpgrades();
    const float workerSpeed = Upgrades().TotalWorkerMovementUpgrades();
    ASSERT_TRUE(boosts.empty());
    TapOn(*boost.Button());
    EXPECT_EQ(boosts, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(Upgrades().TotalMachineUpgrades(), machineSpeed + 100.0f);
    EXPECT_FLOAT_EQ(Upgrades().TotalWorkerMovementUpgrades(), workerSpeed + 100.0f);
    EXPECT_FLOAT_EQ(Upgrades().TotalCustomerMovementUpgrades(), 100.0f);
    EXPECT_FALSE(boost.Button()->interactable);
    Stop("the boost started");
    tw->StepSeconds(static_cast<float>(boost.boostTimeInSeconds) - 0.5f);
    EXPECT_EQ(boosts, std::vector<bool>{true}) << "still running";
    tw->StepSeconds(1.0f);
    EXPECT_EQ(boosts, (std::vector<bool>{true, false})) << "ended after its time";
    tw->StepSeconds(5.0f);
    EXPECT_EQ(boosts, (std::vector<bool>{true, false})) << "ended once";
    EXPECT_FLOAT_EQ(Upgrades().TotalMachineUpgrades(), machineSpeed);
    EXPECT_FLOAT_EQ(Upgrades().TotalWorkerMovementUpgrades(), workerSpeed);
    EXPECT_FLOAT_EQ(Upgrades().TotalCustomerMovementUpgrades(), 0.0f);
    EXPECT_TRUE(boost.Button()->interactable);
    Stop("the boost ended");
    std::printf("[road] %d levels won, %d refills, %d VIP jobs paid, %d offers skipped\n", levelsWon, refills,
                vipsPaid, skipped);

    // The game started again over the same save: a returning player comes
    // back to the shop the progress names, with everything as it was.
    tw->StepSeconds(1.0f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));
    // The save as the player leaves: every machine's record (none for one
    // never seen), the first machine as it stands, the money, the upgrades
    // and the progression, which every won level moved on.
    std::map<std::string, MachineRecord> machines;
    for (const char* id : kAllMachines) machines[id] = Saved(id);
    machines["Gravel"] = MachineRecord(Level("Gravel"), Saved("Gravel").LevelIndex(), Stock("Gravel"));
    const int money = Money(), won = levelsWon;
    const UpgradesRecord upgrades = DataUtility::Load(DataKey::UPGRADES, UpgradesRecord());
    const Progress progress = DataUtility::Load(DataKey::PROGRESS, Progress());
    EXPECT_EQ(progress.LevelCount(), 1 + won) << "every won level, the tutorial's included, counts";
    Stop("before the restart");
    Restart();
    tw->LoadScene(engine::ProjectSettings::scenes().front());
    // The level settings' shops in turn, from the onboarding shop after the
    // tutorial: the trips decide which shop the next run opens.
    const std::vector<std::string> shops{"Shop_01", "Shop_02"};
    const std::string shop = shops[static_cast<size_t>(won - 1) % shops.size()];
    ASSERT_TRUE(tw->StepUntil([&] { return Loaded(shop); }, 200)) << "a returning player goes to " << shop;
    tw->StepSeconds(1.2f);
    Stop("after the restart: " + shop);
    EXPECT_FALSE(Loaded("Level_Tutorial"));
    EXPECT_EQ(Money(), money);
    for (ShopMachineHandler* machine : Machines()) {
        const std::string& id = machine->settings->machineID;
        const MachineRecord& was = machines[id];
        const bool seen = was.MachineLevel() >= 0;
        EXPECT_EQ(Data().GetMachineLevel(machine->settings.get()), seen ? was.MachineLevel() : 0) << id;
        if (seen) {
            EXPECT_EQ(machine->ProductCount(), was.ProductCount()) << id;
        }
    }
    for (const char* id : kAllMachines) EXPECT_EQ(Saved(id), machines[id]) << id;
    EXPECT_EQ(Upgrades().TotalAdditionalCustomers(), 1) << "the shop upgrade bought";
    EXPECT_EQ(DataUtility::Load(DataKey::UPGRADES, UpgradesRecord()), upgrades);
    EXPECT_EQ(DataUtility::Load(DataKey::PROGRESS, Progress()), progress);
    EXPECT_FALSE(Upgrades().IsBoosted());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));
}

// The shops take turns at each start, so a player who spent nearly all of
// the first shop's money and then won one more level comes back to the
// second shop with little money and none of its machines bought. It must
// still open: its first machine is within that money, customers come for
// it and pay.
TEST_F(NewPlayerRoad, APlayerSentToTheSecondShopNearlyBrokeCanStillOpenIt) {
    DataUtility::Save(DataKey::PROGRESS, Progress(6, 1, 1, 0));  // the second shop next
    DataUtility::Save(DataKey::MONEY, Brackwell::Manager::Data::Types::MoneyData(9, 0));
    DataUtility::Save(DataKey::SHOP_ONBOARDING_INTRO, true);
    tw->LoadScene(engine::ProjectSettings::scenes().front());
    ASSERT_TRUE(tw->StepUntil([&] { return Loaded("Shop_02"); }, 200)) << "the progress names the second shop";
    tw->StepSeconds(1.2f);  // the machines announced
    Stop("the second shop, first visit");
    ASSERT_EQ(Money(), 9);
    ShopMachineHandler* cheapest = nullptr;
    for (ShopMachineHandler* machine : Machines()) {
        EXPECT_EQ(Data().GetMachineLevel(machine->settings.get()), 0) << "nothing bought here yet";
        if (!cheapest || machine->settings->unlockCost < cheapest->settings->unlockCost) cheapest = machine;
    }
    ASSERT_TRUE(cheapest);
    const std::string id = cheapest->settings->machineID;
    ASSERT_LE(cheapest->settings->unlockCost, Money()) << id << ", the cheapest machine here";
    MachineUpgradeButton* button = ButtonOf(id);
    ASSERT_TRUE(button);
    TapOn(*button->showButton);
    tw->StepSeconds(1.0f);
    TapOn(*button->unlockButton);
    ASSERT_EQ(Level(id), 1) << id << " bought from its bubble";
    const int opened = Money();
    Stop("the first machine bought");
    ASSERT_TRUE(tw->StepUntil([&] { return Money() > opened; }, 60 * 90)) << "a customer served and paid";
    Stop("a customer served");
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));
}

}  // namespace
