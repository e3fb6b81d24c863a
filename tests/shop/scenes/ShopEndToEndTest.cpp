#include "engine/core/Application.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ShopContinuityManager.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/managers/ShopUpgradesManager.h"
#include "shop/money/CurrencyManager.h"
#include "shop/money/LevelCurrencyUI.h"
#include "shop/ui/ShopUpgradeItem.h"
#include "tests/shop/scenes/ShopSceneFixture.h"

using namespace shop_tests;
using Brackwell::Events::UIEvents;
using Brackwell::Manager::Data::DataKey;
using Brackwell::Utilities::Data::DataUtility;
using Events::CurrencyEvents;
using Events::ShopEvents;
using Shop::Managers::ShopContinuityManager;
using Shop::Managers::ShopUpgradesManager;

namespace {

// The game as a plain run plays it: the first scene of the catalogue, its
// services, the onboarding shop after the start-up delay.
class ShopEndToEndTest : public ShopSceneFixture {
protected:
    bool Loaded(const std::string& name) {
        engine::Scene* scene = tw->world().GetSystem<engine::SceneManager>().GetSceneByName(name);
        return scene && scene->isLoaded();
    }
    // Starts the game and waits for the shop to open and announce its machines.
    void StartGame() {
        ASSERT_FALSE(engine::ProjectSettings::scenes().empty());
        PastTheTutorial();
        tw->LoadScene(engine::ProjectSettings::scenes().front());
        ASSERT_TRUE(tw->StepUntil([&] { return Loaded("Shop_01"); }, 200)) << "the onboarding shop after the delay";
        tw->StepSeconds(1.2f);
    }
    // The player leaves the game; the next run is a new world over the same
    // save folder, which is read from the file again.
    void Restart() {
        engine::Application::NotifyQuit();
        tw.reset();
        engine::SaveStore::CloseShared();
        tw = std::make_unique<testing_support::TestWorld>();
    }
    ShopMachineHandler& Machine(const std::string& id) {
        for (ShopMachineHandler* m : Machines())
            if (m->settings->machineID == id) return *m;
        ADD_FAILURE() << "no machine " << id;
        return *Machines().front();
    }
    // One crate filled at the machine and paid for, as a worker will.
    void DeliverCrate(ShopMachineHandler& machine) {
        int stops = 0;
        ShopContainerCrate& crate = RunWithCrate(machine, &stops);
        ASSERT_TRUE(tw->StepUntil([&] { return stops == 1; }, 1500));
        tw->StepSeconds(1.0f);
        EXPECT_EQ(static_cast<int>(crate.Cargos().size()), machine.settings->containerCapacity);
        CurrencyEvents::AddMoney(machine.ProductPrice());
        engine::Destroy(&crate.gameObject());  // carried away with its products
        tw->Step();
    }
    int Money() const { return CurrencyManager::Instance()->CurrentTotal(); }
};

}  // namespace

// A new game in the onboarding shop: the first machine bought with the
// starting money as its button will, two crates made and paid for, a shop
// upgrade bought; the next run resumes the money, stock and upgrades.
TEST_F(ShopEndToEndTest, ANewGameEarnsAndSpendsAndTheNextRunResumesFromTheSave) {
    StartGame();
    ShopMachineHandler& gravel = Machine("Gravel");
    EXPECT_FALSE(gravel.gameObject().activeSelf()) << "a fresh save has every machine locked";
    EXPECT_FALSE(Machine("Planks").gameObject().activeSelf());
    ASSERT_EQ(Money(), 30);

    // Unlock: the purchase first, then the money.
    const int unlock = gravel.settings->unlockCost;
    ASSERT_GE(Money(), unlock);
    ShopEvents::MachineUpgradePurchased(gravel.settings.get(), 1);
    CurrencyEvents::SpendMoney(unlock);
    EXPECT_TRUE(gravel.gameObject().activeSelf());
    ASSERT_TRUE(gravel.IsInitialized());
    EXPECT_EQ(gravel.ProductCount(), 100);
    EXPECT_EQ(Money(), 5);
    EXPECT_EQ(Saved(*gravel.settings), MachineRecord(1, 0, 100));
    tw->Step();

    DeliverCrate(gravel);
    EXPECT_EQ(gravel.ProductCount(), 88);
    EXPECT_EQ(Money(), 65);
    DeliverCrate(gravel);
    EXPECT_EQ(gravel.ProductCount(), 76);
    EXPECT_EQ(Money(), 125);

    // The first offer on the upgrade screen: one more customer place, 100.
    ShopInfoSettings* info = Shop::Managers::ShopInfoManager::Instance()->Info();
    auto& row = tw->Create("UpgradeRow").AddComponent<UI::Shop::ShopUpgradeItem>();
    row.Initialize(&info->upgrades[0]);
    UIEvents::ShopUpgradeButtonClicked(&row);
    CurrencyEvents::SpendMoney(info->upgrades[0].cost);
    EXPECT_EQ(Money(), 25);

    Restart();
    StartGame();
    EXPECT_EQ(Money(), 25);
    auto* counter = engine::FindObjectOfType<UI::LevelCurrencyUI>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->moneyTMP->text(), "25");
    ShopMachineHandler& again = Machine("Gravel");
    EXPECT_TRUE(again.IsInitialized());
    EXPECT_EQ(again.ProductCount(), 76);
    EXPECT_FALSE(Machine("Planks").gameObject().activeSelf());
    ShopUpgradesManager* upgrades = ShopUpgradesManager::Instance();
    ASSERT_TRUE(upgrades);
    EXPECT_EQ(upgrades->TotalAdditionalCustomers(), 1);
    EXPECT_EQ(upgrades->ActiveUpgradesIndexes(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Warning));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));
}

// From the shop to the machine's cargo level and back: retry plays the same
// level again over the shop, next advances the machine and returns to the
// shop with its machine running again.
TEST_F(ShopEndToEndTest, RetryReplaysTheLevelAndNextReturnsToTheShop) {
    auto gravelSettings = engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_Gravel");
    ASSERT_TRUE(gravelSettings);
    Save(*gravelSettings, MachineRecord(1, 0, 100));
    StartGame();
    ShopMachineHandler& gravel = Machine("Gravel");
    ASSERT_TRUE(gravel.IsInitialized());

    int completed = 0;
    auto done = ShopContinuityManager::OnLoadCompleted.AddListener([&] { ++completed; });
    UIEvents::RefillButtonClicked(gravelSettings.get());
    ShopEvents::LoadNextGrabLevel(gravelSettings.get());  // the curtain has closed
    ASSERT_TRUE(tw->StepUntil([&] { return completed == 1; }, 400));
    EXPECT_TRUE(Loaded("Level_Bucket_01"));
    EXPECT_FALSE(gravel.gameObject().activeInHierarchy());

    UIEvents::OnRetryLevelClicked.Raise();
    ASSERT_TRUE(tw->StepUntil([&] { return completed == 2; }, 400));
    EXPECT_TRUE(Loaded("Level_Bucket_01"));
    EXPECT_EQ(Saved(*gravelSettings).LevelIndex(), 0) << "a retry does not advance";

    UIEvents::OnNextLevelClicked.Raise();
    EXPECT_EQ(Saved(*gravelSettings).LevelIndex(), 1);
    ASSERT_TRUE(tw->StepUntil([&] { return completed == 3; }, 400));
    ShopContinuityManager::OnLoadCompleted.RemoveListener(done);
    EXPECT_FALSE(Loaded("Level_Bucket_01"));
    EXPECT_TRUE(Loaded("Shop_01"));
    EXPECT_TRUE(gravel.gameObject().activeInHierarchy());
    tw->StepSeconds(1.2f);
    EXPECT_TRUE(gravel.IsInitialized()) << "the next announcement starts the machine again";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));
}
