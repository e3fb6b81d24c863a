// A new player's road through the whole game, by pointer input only, from a
// fresh save folder: the tutorial, the onboarding shop, customers served, a
// refill played and won, a VIP job played and paid, and the game started again
// over the same save. It prints the road with the money and stock at each stop.
#include "engine/ui/Button.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "shop/managers/CustomerManager.h"
#include "shop/managers/CustomerVIPManager.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/managers/ShopInfoSettings.h"
#include "shop/money/CurrencyManager.h"
#include "shop/ui/MachineUpgradeButton.h"
#include "shop/ui/ShopCustomerUI.h"
#include "shop/ui/ShopIntroUI.h"
#include "tests/levels/LevelDriver.h"
#include "tests/shop/ui/RefillRoadFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace shop_tests;
using Brackwell::Events::LevelEvents;
using Events::ShopEvents;
using Shop::Managers::CustomerManager;
using Shop::Managers::CustomerVIPManager;
using Progress = Brackwell::Manager::Data::Types::ProgressionData;

namespace {

class NewPlayerRoad : public RefillRoadFixture {
protected:
    static int Money() {
        auto* money = CurrencyManager::Instance();
        return money ? money->CurrentTotal() : -1;
    }
    int Stock() { return Machine("Gravel").ProductCount(); }
    void Stop(const std::string& where) {
        const bool inShop = Loaded("Shop_01") && CurrencyManager::Instance() && ShopMachineManager::Instance();
        if (inShop)
            std::printf("[road] %-44s money %6d  gravel stock %4d\n", where.c_str(), Money(), Stock());
        else
            std::printf("[road] %s\n", where.c_str());
        std::fflush(stdout);
    }
    // The bucket over the pile, down into it, closed, up, over the goal, open:
    // one scoop of a bucket level as a steady player makes it.
    void Scoop(levels_test::LevelDriver& driver, float pickX, float pickY, float dropX, float dropY) {
        driver.SteerTo(pickX, 10.0f);
        driver.SteerTo(pickX, pickY);
        driver.TapGrab();
        driver.Wait(1.4f);
        driver.SteerTo(pickX, 10.0f);
        driver.SteerTo(dropX, dropY);
        driver.TapGrab();
        driver.Wait(1.5f);
    }
    // Where the next scoop goes: the first reaches the pile's middle and sides
    // in turn; once the pile has spread, the player aims at cargo still left.
    static float PickAt(float planned) {
        float best = planned, nearest = 1e9f;
        for (Cargo* cargo : engine::FindObjectsOfType<Cargo>()) {
            const engine::Vector3 p = cargo->transform().position();
            if (cargo->HasSucceeded() || cargo->IsWasted() || p.x > 1.0f || p.y < 0.0f) continue;
            if (std::fabs(p.x - planned) < nearest) nearest = std::fabs(p.x - planned), best = p.x;
        }
        return std::clamp(best, -5.4f, -1.0f);
    }
    // A bucket level played scoop by scoop through the joystick and the grab
    // button until it ends; true when it was won.
    bool PlayBucketLevel(float pickY, int maxScoops) {
        const int wonBefore = Won();
        levels_test::LevelDriver driver(*tw);
        if (!tw->StepUntil([] { return LevelEvents::hasStarted(); }, 300)) return false;
        driver.Wait(1.5f);  // the pile has settled
        const float reach[] = {0.0f, 0.0f, -1.0f, 1.0f};
        for (int i = 0; i < maxScoops && !LevelEvents::hasEnded(); ++i)
            Scoop(driver, PickAt(-3.6f + reach[i % 4]), pickY, 4.1f, 9.0f);
        return Won() == wonBefore + 1;
    }
    // Levels won in this world so far, as the log says.
    int Won() const {
        int won = 0;
        for (const std::string& line : tw->log().Texts()) won += line.find("Level Completed") != std::string::npos;
        return won;
    }
    // Next on the level-end screen, once it shows.
    void TapNext() {
        Brackwell::UI::LevelEndUI* levelEnd = nullptr;
        ASSERT_TRUE(tw->StepUntil([&] { return (levelEnd = ShownLevelEnd()) != nullptr; }, 600)) << "the level-end screen";
        ASSERT_TRUE(levelEnd->nextLevel);
        TapOn(*levelEnd->nextLevel);
    }
};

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
        for (int i = 0; i < 8 && !LevelEvents::hasEnded(); ++i) Scoop(driver, -3.6f, 5.0f, 4.1f, 9.0f);
    }
    ASSERT_TRUE(tw->log().Contains("Level Completed")) << "the tutorial is won by steering alone";
    Stop("the tutorial won");
    TapNext();
    ASSERT_TRUE(tw->StepUntil([&] { return Loaded("Shop_01"); }, 300)) << "the onboarding shop after the tutorial";
    tw->StepSeconds(1.2f);  // the machines announced
    Stop("the onboarding shop, first visit");
    const int tutorialStock = Stock();
    EXPECT_GT(tutorialStock, 0) << "the tutorial's cargo is the first machine's stock";

    // The intro card of a first visit opens the shop; the gravel machine is
    // unlocked from its bubble.
    auto* customers = engine::FindObjectOfType<CustomerManager>();
    ASSERT_NE(customers, nullptr);
    ShopMachineHandler& gravel = Machine("Gravel");
    ASSERT_LE(gravel.settings->unlockCost, Money()) << "the first machine is affordable after the tutorial";
    tw->StepSeconds(0.5f);  // the card faded in
    auto* intro = engine::FindObjectOfType<Shop::UI::ShopIntroUI>();
    ASSERT_NE(intro, nullptr);
    TapOn(*intro->openButton);
    EXPECT_TRUE(customers->IsSpawning()) << "the card opened the shop";
    tw->StepSeconds(0.5f);
    UI::Shop::MachineUpgradeButton* unlock = nullptr;
    for (auto* b : engine::FindObjectsOfType<UI::Shop::MachineUpgradeButton>())
        if (b->Machine() == &gravel) unlock = b;
    ASSERT_NE(unlock, nullptr) << "the gravel machine's button";
    TapOn(*unlock->showButton);
    tw->StepSeconds(1.0f);
    TapOn(*unlock->unlockButton);
    ASSERT_EQ(unlock->MachineLevel(), 1) << "bought from its bubble";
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
    const int beforeRefill = Stock();
    Stop("the stock is low: refill offered");
    TapOn(*panel->refillButton);
    const std::string refillLevel = gravel.settings->levels.front();
    ASSERT_TRUE(tw->StepUntil([&] { return Loaded(refillLevel); }, 600)) << "the refill level " << refillLevel;
    Stop("refill: " + refillLevel);
    ASSERT_TRUE(PlayBucketLevel(4.0f, 24)) << refillLevel << " is won by steering";
    Stop(refillLevel + " won");
    TapNext();
    ASSERT_TRUE(tw->StepUntil([&] { return !Loaded(refillLevel); }, 600)) << "back in the shop";
    tw->StepSeconds(1.2f);
    Stop("back from the refill");
    EXPECT_GT(Stock(), beforeRefill - gravel.settings->containerCapacity) << "the won level became stock";

    // A VIP's offer on its card, naming the level its job is played in.
    auto* card = engine::FindObjectOfType<ShopCustomerUI>();
    ASSERT_TRUE(customers->GetComponent<CustomerVIPManager>() && card);
    ASSERT_TRUE(tw->StepUntil([&] { return card->canvasGroup()->interactable; }, 60 * 120)) << "a VIP and its offer";
    auto* job = card->Settings();
    ASSERT_NE(job, nullptr);
    EXPECT_FALSE(job->level.empty()) << "every job names a level";
    Stop("a VIP offers: " + job->level + " for " + std::to_string(job->amount));
    // Accepted on the card: the job's level played over the shop and won,
    // Next, and the reward paid at the return.
    int rewards = 0;
    auto paid = Events::CurrencyEvents::OnAddMoney.AddListener([&](int amount) { rewards += amount == job->amount; });
    const int beforeJob = Money();
    TapOn(*card->acceptButton);
    ASSERT_TRUE(tw->StepUntil([&] { return Loaded(job->level); }, 600)) << "the job's level";
    ASSERT_TRUE(PlayBucketLevel(4.0f, 24)) << job->level << " is won by steering";
    Stop("the VIP's level won");
    TapNext();
    ASSERT_TRUE(tw->StepUntil([&] { return !Loaded(job->level) && rewards > 0; }, 600)) << "the VIP pays";
    Events::CurrencyEvents::OnAddMoney.RemoveListener(paid);
    EXPECT_EQ(rewards, 1);
    EXPECT_GE(Money(), beforeJob + job->amount);
    Stop("the VIP paid");

    // Not yet by pointer: an upgrade, a shop upgrade and the boost, whose
    // buttons are still being built.

    // The game started again over the same save: a returning player comes
    // back to the shop the progress names, with the money and stock it had.
    tw->StepSeconds(1.0f);
    const int money = Money();
    const std::string gravelKey = gravel.settings->SaveKey();  // the settings go with the world
    const auto savedStock = [&] {
        return Brackwell::Utilities::Data::DataUtility::Load(gravelKey, MachineRecord(-1, -1, -1)).ProductCount();
    };
    const Progress progress =
        Brackwell::Utilities::Data::DataUtility::Load(Brackwell::Manager::Data::DataKey::PROGRESS, Progress());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));
    const int stock = Stock();  // saved as the game closes
    Stop("before the restart");
    // The player leaves the game: its quit path saves, and the next run is a
    // new world that reads the save file again.
    engine::Application::NotifyQuit();
    tw.reset();
    engine::SaveStore::CloseShared();
    tw = std::make_unique<testing_support::TestWorld>();
    tw->world().GetSystem<engine::InputSystem>();
    tw->LoadScene(engine::ProjectSettings::scenes().front());
    // Every won level moves the progression on through the level settings'
    // shops, so the refill and the job decide which shop the next run opens.
    const std::vector<std::string> shops{"Shop_01", "Shop_02"};
    const std::string shop = shops[std::clamp(progress.LevelSceneIndex(), 0, 1)];
    ASSERT_TRUE(tw->StepUntil([&] { return Loaded(shop); }, 200)) << "a returning player goes to " << shop;
    tw->StepSeconds(1.2f);
    Stop("after the restart: " + shop);
    EXPECT_FALSE(Loaded("Level_Tutorial"));
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(savedStock(), stock);
    EXPECT_EQ(Brackwell::Utilities::Data::DataUtility::Load(Brackwell::Manager::Data::DataKey::PROGRESS, Progress())
                  .LevelCount(),
              progress.LevelCount());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));
}

}  // namespace
