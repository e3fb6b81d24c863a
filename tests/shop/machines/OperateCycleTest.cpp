#include "framework/events/ShopEvents.h"
#include "tests/shop/machines/MachineFixture.h"

using namespace shop_tests;
using Events::ShopEvents;

namespace {

class OperateCycleTest : public MachineFixture {
protected:
    // Plays the machine body: each product that leaves the machine asks for
    // the next one, until the stop comes.
    int RunCycle(ShopMachineHandler& handler) {
        int stops = 0;
        int scanned = 0;
        auto id = handler.OnProductScanned.AddListener([&] { ++scanned; });
        handler.StartMachine([&] { ++stops; });
        for (int guard = 0; stops == 0 && guard < 1000; ++guard) handler.NextCargo();
        handler.OnProductScanned.RemoveListener(id);
        EXPECT_EQ(stops, 1);
        return scanned;
    }
};

}  // namespace

TEST_F(OperateCycleTest, InitializationReadsTheRecordAndReportsTheStock) {
    MachineSettings& m = NewMachine("M");
    std::vector<float> reports;
    auto id = ShopEvents::OnSetStockProgress.AddListener([&](MachineSettings*, float f) { reports.push_back(f); });
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(3, 0, 150));
    ShopEvents::OnSetStockProgress.RemoveListener(id);
    EXPECT_TRUE(handler.IsInitialized());
    EXPECT_TRUE(handler.IsAvailable());
    EXPECT_EQ(handler.currentLevel, 3);
    EXPECT_EQ(handler.ProductPrice(), 69);
    EXPECT_EQ(reports, std::vector<float>{0.25f});
    EXPECT_TRUE(log().Contains("[ShopMachineHandler] Initialized. Product Count = 150"));
}

struct PriceCase {
    int level;
    int price;
};
class CratePriceTest : public OperateCycleTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(CratePriceTest, PriceGrowsByTheMultiplierPerLevel) {
    MachineSettings& m = NewMachine("M");
    EXPECT_EQ(ReadyMachine(m, MachineRecord(GetParam().level, 0, 10)).ProductPrice(), GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(Defaults, CratePriceTest,
                         ::testing::Values(PriceCase{1, 60}, PriceCase{2, 64}, PriceCase{3, 69}, PriceCase{4, 75},
                                           PriceCase{5, 81}));

TEST_F(OperateCycleTest, AFullCrateTakesTwelveAndLeavesTheMachineAvailable) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(1, 0, 30));
    EXPECT_EQ(RunCycle(handler), 12);
    EXPECT_EQ(handler.ProductCount(), 18);
    EXPECT_EQ(handler.Count(), 0);
    EXPECT_TRUE(handler.IsAvailable());
}

TEST_F(OperateCycleTest, TheLastProductsFillAPartCrateAndEmptyTheMachine) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(1, 0, 5));
    float last = -1.0f;
    auto id = ShopEvents::OnSetStockProgress.AddListener([&](MachineSettings*, float f) { last = f; });
    EXPECT_EQ(RunCycle(handler), 5);
    ShopEvents::OnSetStockProgress.RemoveListener(id);
    EXPECT_EQ(handler.ProductCount(), 0);
    EXPECT_FALSE(handler.IsAvailable());
    EXPECT_EQ(last, 0.0f);
}

TEST_F(OperateCycleTest, AnEmptyMachineIsUnavailableAfterInitialization) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(1, 0, 0));
    EXPECT_FALSE(handler.IsAvailable());
}

TEST_F(OperateCycleTest, AStepWhileUninitializedIsIgnored) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = AddMachine(m);
    handler.NextCargo();
    EXPECT_EQ(handler.ProductCount(), 50);
    EXPECT_EQ(handler.Count(), 0);
}

TEST_F(OperateCycleTest, SpeedTotalsReplaceEachOtherFromTheBaseDurations) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(1, 0, 3));
    std::vector<float> conveyor;
    auto id = handler.OnSetMachineTime.AddListener([&](float c, float, float) { conveyor.push_back(c); });
    handler.SetMachineTime(0.0f);
    EXPECT_FLOAT_EQ(handler.MachineTimePerProduct(), 0.565f);
    EXPECT_NEAR(handler.GetMachineTime(), 1.695f, 1e-5f);
    ShopEvents::ApplyMachineUpgrade(25.0f);
    EXPECT_FLOAT_EQ(handler.MachineTimePerProduct(), 0.452f);
    ShopEvents::ApplyMachineUpgrade(50.0f);
    EXPECT_FLOAT_EQ(handler.MachineTimePerProduct(), 0.565f / 1.5f);
    ShopEvents::ApplyMachineUpgrade(125.0f);
    EXPECT_FLOAT_EQ(handler.MachineTimePerProduct(), 0.565f / 2.25f);
    handler.OnSetMachineTime.RemoveListener(id);
    EXPECT_EQ(conveyor.size(), 4u);
    EXPECT_FLOAT_EQ(conveyor.back(), 0.3f / 2.25f);
}

TEST_F(OperateCycleTest, AnUpgradeChangesThePriceAtOnceButNotTheMaximum) {
    MachineSettings& m = NewMachine("M");
    m.starUpgrades = {3, 5};
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(3, 0, 100));
    EXPECT_EQ(handler.MaxProductCount(), 612);
    ShopEvents::MachineUpgradePurchased(&m, 4);
    EXPECT_EQ(handler.ProductPrice(), 75);
    EXPECT_EQ(handler.MaxProductCount(), 612);
    MachineSettings& other = NewMachine("Other");
    ShopEvents::MachineUpgradePurchased(&other, 9);
    EXPECT_EQ(handler.currentLevel, 4);
}

TEST_F(OperateCycleTest, AnInterruptedCycleContinuesAfterTheTripWithItsCount) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(1, 0, 30));
    int firstStops = 0;
    handler.StartMachine([&] { ++firstStops; });
    for (int i = 0; i < 4; ++i) handler.NextCargo();
    EXPECT_EQ(handler.Count(), 5);
    // The trip: the handler is disabled, its stock saved, and it comes back uninitialized.
    handler.gameObject().SetActive(false);
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 25));
    EXPECT_FALSE(handler.IsInitialized());
    handler.NextCargo();
    EXPECT_EQ(handler.Count(), 5);
    handler.gameObject().SetActive(true);
    ShopEvents::InitializeMachineSettings({&m});
    handler.Initialize();
    int secondStops = 0;
    handler.StartMachine([&] { ++secondStops; });
    for (int guard = 0; secondStops == 0 && guard < 100; ++guard) handler.NextCargo();
    EXPECT_EQ(firstStops, 0);
    EXPECT_EQ(secondStops, 1);
    EXPECT_EQ(handler.ProductCount(), 18);
}

TEST_F(OperateCycleTest, AZeroCapacityStillFillsOneProductACrate) {
    MachineSettings& m = NewMachine("M");
    m.containerCapacity = 0;
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(1, 0, 3));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "containerCapacity 0 is below 1"));
    EXPECT_EQ(RunCycle(handler), 1);
}

TEST_F(OperateCycleTest, StockIsSavedWhenTheShopGoesInactiveAndWhenTheGamePausesOrQuits) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(1, 0, 30));
    RunCycle(handler);
    ShopEvents::ShopInactive();
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 18));
    RunCycle(handler);
    engine::Application::NotifyPause(true);
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 6));
    RunCycle(handler);
    engine::Application::NotifyQuit();
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 0));
}
