/*
 * Drives the shop data service through the events the game raises and checks both its memory and
 * the records it writes to disk. A test normally saves records first, then calls Data() so the
 * service is listening, then announces the machines, which makes it load one record per machine.
 * Later events change the stock, level or cargo index of a machine, and Saved() reads the result
 * back from the save folder rather than from the service.
 */
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "framework/data/DataKey.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ShopContinuityManager.h"
#include "tests/shop/data/ShopFixture.h"

using namespace shop_tests;
using Brackwell::Events::LevelEvents;
using Brackwell::Events::UIEvents;
using Brackwell::Manager::Data::Types::ShopCustomerVIPData;
using Events::ShopEvents;
using Shop::Actors::Customers::Base::CustomerSettings;

namespace {

class ShopDataTest : public ShopFixture {
protected:
    // Stands in for the machine manager's announcement. A record saved after this call is not what
    // the service loaded, so tests save first.
    void Announce(std::vector<MachineSettings*> machines) { ShopEvents::InitializeMachineSettings(machines); }
};

}  // namespace

TEST_F(ShopDataTest, FirstRunGivesDefaultRecordsAndNoActiveMachine) {
    MachineSettings& a = NewMachine("A");
    MachineSettings& b = NewMachine("B");
    Data();  // the service exists before the announcement, as in the game
    int loaded = 0;
    auto id = ShopEvents::OnShopDataLoaded.AddListener([&] { ++loaded; });
    Announce({&a, &b});
    // The event is static and outlives the test, while the listener holds a reference to a local,
    // so it must be removed before the test ends.
    ShopEvents::OnShopDataLoaded.RemoveListener(id);

    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(Data().MachineDatas().size(), 2u);
    // A machine with no saved record starts locked at level 0, at cargo index 0, but already with
    // 100 products.
    EXPECT_EQ(Data().MachineDatas()[0].Data, MachineRecord(0, 0, 100));
    EXPECT_EQ(Data().MachineDatas()[1].Data, MachineRecord(0, 0, 100));
    EXPECT_TRUE(Data().GetActiveMachines().empty());
    EXPECT_EQ(Data().VIPData(), ShopCustomerVIPData(0));
    EXPECT_TRUE(log().Contains("Loaded file with key 'Shop_A'"));
    EXPECT_TRUE(log().Contains("Loaded file with key 'Shop_VIP'"));
}

TEST_F(ShopDataTest, SavedRecordsLoadAndActiveMachinesKeepAnnouncedOrder) {
    MachineSettings& a = NewMachine("A");
    MachineSettings& b = NewMachine("B");
    MachineSettings& c = NewMachine("C");
    Save(a, MachineRecord(2, 4, 30));
    Save(c, MachineRecord(1, 0, 7));
    Data();
    // The duplicate of c must not appear twice among the active machines, and b, which has no
    // record and so level 0, must not appear at all. That leaves c then a, in the order announced
    // and not in the order created.
    Announce({&c, &b, &a, &c});
    EXPECT_EQ(Data().GetMachineLevel(&a), 2);
    EXPECT_EQ(Data().GetProductCount(&a), 30);
    EXPECT_EQ(Data().GetProductCount(&b), 100);
    EXPECT_EQ(Data().GetActiveMachines(), (std::vector<MachineSettings*>{&c, &a}));
}

struct MaxStockCase {
    int level;
    int expected;
};

class MaxStockTest : public ShopDataTest, public ::testing::WithParamInterface<MaxStockCase> {};

TEST_P(MaxStockTest, StarsAddCratesToTheMaximum) {
    MachineSettings& m = NewMachine("M");
    // Each star level reached adds 12 products to the base of 600. Level 5 has reached 3 and 5,
    // giving 600 + 24 = 624; level 9 is still short of 10 and gives the same, and level 10 gives
    // 636.
    m.starUpgrades = {3, 5, 10};
    Save(m, MachineRecord(GetParam().level, 0, 0));
    Data();
    Announce({&m});
    EXPECT_EQ(Data().GetMaxProductCount(&m), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, MaxStockTest,
                         ::testing::Values(MaxStockCase{0, 600}, MaxStockCase{2, 600}, MaxStockCase{3, 612},
                                           MaxStockCase{5, 624}, MaxStockCase{9, 624}, MaxStockCase{10, 636}));

TEST_F(ShopDataTest, ProductsFromARefillBecomeStockClampedToTheMaximum) {
    MachineSettings& m = NewMachine("M");
    Save(m, MachineRecord(1, 0, 590));
    Data();
    Announce({&m});
    ShopEvents::LoadNextGrabLevel(&m);
    EXPECT_EQ(Data().ActiveMachineSettings(), &m);
    EXPECT_EQ(Data().PreviousMachineSettings(), &m);
    // 590 + 50 would be 640, so the stock stops at 600. The large negative amount below stops at 0
    // in the same way, and the next 25 count up from there instead of paying off a debt.
    ShopEvents::AddProductCount(50);
    EXPECT_EQ(Data().GetProductCount(&m), 600);
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 600));
    ShopEvents::AddProductCount(-1000);
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 0));
    ShopEvents::AddProductCount(25);
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 25));
}

TEST_F(ShopDataTest, ProductsDuringAVIPJobChangeNoStock) {
    MachineSettings& m = NewMachine("M");
    Save(m, MachineRecord(1, 0, 40));
    CustomerSettings job;
    job.level = "Level_B";
    Data();
    Announce({&m});
    ShopEvents::LoadNextGrabLevel(&m);
    // The VIP job replaces the machine's level loaded just before it. Both the active and the
    // previous machine must be cleared, or the products that follow would be credited to that
    // machine.
    ShopEvents::LoadVIPLevel(&job);
    EXPECT_EQ(Data().CustomerSettings(), &job);
    EXPECT_EQ(Data().ActiveMachineSettings(), nullptr);
    EXPECT_EQ(Data().PreviousMachineSettings(), nullptr);
    EXPECT_EQ(Data().LevelName(), "Level_B");
    ShopEvents::AddProductCount(20);
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 40));
}

TEST_F(ShopDataTest, ProductsWithNoMachineRunningAreDroppedWithAWarning) {
    MachineSettings& m = NewMachine("M");
    Data();
    Announce({&m});
    // No level was loaded, so there is no machine to credit. The stock stays at its default of
    // 100.
    ShopEvents::AddProductCount(20);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "20 products arrived while no machine's level runs"));
    EXPECT_EQ(Data().GetProductCount(&m), 100);
}

TEST_F(ShopDataTest, LevelsPlayInOrderRetryReplaysAndAFailedLevelStillAdvances) {
    MachineSettings& m = NewMachine("M", {"Level_A", "Level_B", "Level_C"});
    Save(m, MachineRecord(1, 0, 10));
    Data();
    Announce({&m});
    std::vector<std::string> played;
    // Four rounds over three levels play indices 0, 1, 2 and 3, and 3 wraps to the first level.
    // Round 1 also retries, which adds a second Level_B without moving the index.
    for (int i = 0; i < 4; ++i) {
        ShopEvents::LoadNextGrabLevel(&m);
        played.push_back(Data().LevelName());
        if (i == 1) {
            UIEvents::OnRetryLevelClicked.Raise();
            played.push_back(Data().LevelName());
            LevelEvents::Loaded();
            LevelEvents::Started();
            // The failure is noted, but Next still moves on, so the following round plays Level_C.
            LevelEvents::Failed();
            EXPECT_TRUE(Data().FailedLevel());
        }
        // Next advances the saved index and releases the machine, so every round has to load its
        // level again.
        UIEvents::OnNextLevelClicked.Raise();
        EXPECT_EQ(Data().ActiveMachineSettings(), nullptr);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Level_A", "Level_B", "Level_B", "Level_C", "Level_A"}));
    // The saved index counts on without wrapping: it is 4 after four rounds, and is brought into
    // range only when a level is chosen.
    EXPECT_EQ(Saved(m), MachineRecord(1, 4, 10));
}

TEST_F(ShopDataTest, ASavedIndexPastAShortenedListWraps) {
    MachineSettings& m = NewMachine("M", {"Level_A", "Level_B"});
    Save(m, MachineRecord(1, 7, 10));
    MachineSettings& damaged = NewMachine("D", {"Level_A", "Level_B", "Level_C"});
    // A negative index must wrap upwards. In C++ -1 % 3 is -1, so a plain remainder would reach
    // outside the list; the expected result is index 2, Level_C. The other machine's 7 gives 7 % 2
    // = 1, Level_B.
    Save(damaged, MachineRecord(1, -1, 10));
    Data();
    Announce({&m, &damaged});
    ShopEvents::LoadNextGrabLevel(&m);
    EXPECT_EQ(Data().LevelName(), "Level_B");
    ShopEvents::LoadNextGrabLevel(&damaged);
    EXPECT_EQ(Data().LevelName(), "Level_C");
}

TEST_F(ShopDataTest, AnEmptyLevelListPlaysTheTestSceneInsteadOfCrashing) {
    MachineSettings& m = NewMachine("M", {});
    Data();
    Announce({&m});
    // The warning comes with the announcement, before anyone tries to play a level.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "lists no cargo levels"));
    ShopEvents::LoadNextGrabLevel(&m);
    EXPECT_EQ(Data().LevelName(), "");
    EXPECT_EQ(Data().ActiveMachineSettings(), &m);
}

TEST_F(ShopDataTest, RetryWithNothingRecordedDoesNothing) {
    Data();
    UIEvents::OnRetryLevelClicked.Raise();
    EXPECT_EQ(Data().LevelName(), "");
    // A retry with nothing to replay must not bring the continuity service into being either.
    EXPECT_FALSE(Shop::Managers::ShopContinuityManager::Existing());
}

TEST_F(ShopDataTest, AMachineThatWasNeverAnnouncedReadsLockedAndKeepsItsWrites) {
    MachineSettings& known = NewMachine("Known");
    MachineSettings& stranger = NewMachine("Stranger");
    Data();
    Announce({&known});
    EXPECT_EQ(Data().GetMachineLevel(&stranger), 0);
    // Reading an unknown machine gives 0 products, not the 100 of a default record, so it can't
    // pass for a stocked machine.
    EXPECT_EQ(Data().GetProductCount(&stranger), 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "was never announced"));
    // A write, unlike a read, makes a record for the unknown machine: the defaults with the new
    // level put in, hence the 100 products saved below.
    ShopEvents::MachineUpgradePurchased(&stranger, 1);
    EXPECT_EQ(Saved(stranger), MachineRecord(1, 0, 100));
    EXPECT_EQ(Data().GetMachineLevel(&stranger), 1);
    EXPECT_EQ(Data().GetMachineLevel(nullptr), 0);
}

TEST_F(ShopDataTest, WritesReplaceOneFieldAndSaveUnderTheMachineKey) {
    MachineSettings& m = NewMachine("Crusher");
    Save(m, MachineRecord(2, 3, 50));
    Data();
    Announce({&m});
    // Only the level changes, from 2 to 3; the cargo index 3 and the 50 products must be carried
    // over into the saved record.
    ShopEvents::MachineUpgradePurchased(&m, 3);
    EXPECT_EQ(Saved(m), MachineRecord(3, 3, 50));
    ShopEvents::SetProductCount(&m, 700);  // unclamped: the handler's count is the truth
    EXPECT_EQ(Saved(m), MachineRecord(3, 3, 700));
    EXPECT_TRUE(log().Contains("Saved file with key 'Shop_Crusher'"));
}

TEST_F(ShopDataTest, TheVIPRecordIsLoadedAndSaved) {
    Data();
    EXPECT_EQ(Data().LoadVIPData(), ShopCustomerVIPData(0));
    Data().SaveVIPData(ShopCustomerVIPData(3));
    EXPECT_EQ(Data().VIPData(), ShopCustomerVIPData(3));
    EXPECT_EQ(Data().LoadVIPData(), ShopCustomerVIPData(3));
}

TEST_F(ShopDataTest, TheSavedVIPJobIsTheOneInUseAfterARestart) {
    MachineSettings& a = NewMachine("A");
    Data();
    Announce({&a});
    Data().SaveVIPData(ShopCustomerVIPData(2));
    // The game restarts over the same save folder.
    tw.reset();
    // The old world is destroyed before this one is built; assigning alone would build the new one
    // while the old still existed. The save folder and the machine settings belong to the fixture,
    // so both survive the restart.
    tw = std::make_unique<testing_support::TestWorld>();
    Data();
    Announce({&a});
    EXPECT_EQ(Data().VIPData(), ShopCustomerVIPData(2));
}

TEST_F(ShopDataTest, ClearDataDeletesEveryAnnouncedMachineButNotTheVIPRecord) {
    MachineSettings& a = NewMachine("A");
    MachineSettings& b = NewMachine("B");
    Save(a, MachineRecord(1, 1, 1));
    Save(b, MachineRecord(2, 2, 2));
    Data().SaveVIPData(ShopCustomerVIPData(1));
    // ClearData works from the announced machines, so both have to be announced for their records
    // to be deleted.
    Announce({&a, &b});
    const engine::TypeRecord* type = engine::TypeRegistry::Find("ShopDataManager");
    ASSERT_TRUE(type);
    // The operation is looked up and called by name through the type registry, so the test also
    // fails if it is no longer registered.
    type->FindOperation("ClearData")->call(&Data(), {});
    // The -1 values are the fallback of Saved(), which shows that the record is gone and not
    // merely reset to defaults.
    EXPECT_EQ(Saved(a), MachineRecord(-1, -1, -1));
    EXPECT_EQ(Saved(b), MachineRecord(-1, -1, -1));
    EXPECT_EQ(Data().LoadVIPData(), ShopCustomerVIPData(1));
}
