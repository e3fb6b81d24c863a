/*
 * Works one handler through its operating cycle without scenes or a manager: ReadyMachine saves a
 * record and initializes the handler from it, StartMachine begins a crate, and NextCargo is called
 * by hand in place of the machine body. The tests compare the handler's stock, crate count, price
 * and timings with the saved record and with the broadcasts it sends. Upgrades, pauses and the
 * shop closing reach the handler as events, so some tests only announce them and then read the
 * result.
 */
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
        // Captures a local by reference, so the listener has to be removed before this method
        // returns.
        auto id = handler.OnProductScanned.AddListener([&] { ++scanned; });
        handler.StartMachine([&] { ++stops; });
        // The guard ends the loop if the stop never comes; stops is then still 0 and the check
        // below fails instead of the test hanging.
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
    // Added before ReadyMachine because the report is sent during initialization.
    auto id = ShopEvents::OnSetStockProgress.AddListener([&](MachineSettings*, float f) { reports.push_back(f); });
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(3, 0, 150));
    ShopEvents::OnSetStockProgress.RemoveListener(id);
    EXPECT_TRUE(handler.IsInitialized());
    EXPECT_TRUE(handler.IsAvailable());
    EXPECT_EQ(handler.currentLevel, 3);
    EXPECT_EQ(handler.ProductPrice(), 69);
    // Exactly one report is expected. A share of 0.25 for 150 products means a maximum of 600.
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

// The prices fit 60 × 1.08 per level above the first, cut to a whole number only at the end: level
// 4 gives 75.58, so 75. Cutting at each level would carry 69 on to 74.52 and give 74.
INSTANTIATE_TEST_SUITE_P(Defaults, CratePriceTest,
                         ::testing::Values(PriceCase{1, 60}, PriceCase{2, 64}, PriceCase{3, 69}, PriceCase{4, 75},
                                           PriceCase{5, 81}));

// One row of the cycle table: stock and capacity are the input, the remaining numbers what a
// single cycle must leave behind.
struct CycleCase {
    const char* name;
    int stock;
    int capacity;  // of a crate; -1 keeps the machine's default of 12
    int scanned;   // products into the crate before the stop
    int left;
    bool available;
    float lastStock;  // the last stock share reported; -1 when not checked
};

class CycleRun : public OperateCycleTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CycleRun, OneCrateTakesWhatItHoldsOrWhatIsLeft) {
    const CycleCase c = GetParam();
    MachineSettings& m = NewMachine("M");
    // Set before ReadyMachine, since the capacity is checked by the time the handler is
    // initialized. Zero passes this test on purpose and reaches the handler, which warns about it.
    if (c.capacity >= 0) m.containerCapacity = c.capacity;
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(1, 0, c.stock));
    if (c.capacity == 0) EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "containerCapacity 0 is below 1"));
    float last = -1.0f;
    // Added after initialization, so last holds only what the cycle itself reports.
    auto id = ShopEvents::OnSetStockProgress.AddListener([&](MachineSettings*, float f) { last = f; });
    EXPECT_EQ(RunCycle(handler), c.scanned);
    ShopEvents::OnSetStockProgress.RemoveListener(id);
    EXPECT_EQ(handler.ProductCount(), c.left);
    EXPECT_EQ(handler.Count(), 0);
    EXPECT_EQ(handler.IsAvailable(), c.available);
    if (c.lastStock >= 0.0f) EXPECT_EQ(last, c.lastStock);
}

// The default crate takes 12 of 30 and leaves 18. With 5 in stock the crate stays part full, the
// stock share drops to 0 and the machine becomes unavailable. A capacity of 0 still moves one
// product, so 3 become 2.
INSTANTIATE_TEST_SUITE_P(OperateCycle, CycleRun,
                         ::testing::Values(CycleCase{"FullCrate", 30, -1, 12, 18, true, -1.0f},
                                           CycleCase{"LastProductsInAPartCrate", 5, -1, 5, 0, false, 0.0f},
                                           // still one product a crate
                                           CycleCase{"ZeroCapacity", 3, 0, 1, 2, true, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperateCycleTest, AnEmptyMachineIsUnavailableAfterInitialization) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(1, 0, 0));
    EXPECT_FALSE(handler.IsAvailable());
}

TEST_F(OperateCycleTest, AStepWhileUninitializedIsIgnored) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = AddMachine(m);
    handler.NextCargo();
    // No record was read, so 50 is the count the handler starts out with, and the ignored step has
    // taken nothing from it.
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
    // The time covers the 3 products in stock, not a full crate of 12: 3 × 0.565 = 1.695.
    EXPECT_NEAR(handler.GetMachineTime(), 1.695f, 1e-5f);
    ShopEvents::ApplyMachineUpgrade(25.0f);
    EXPECT_FLOAT_EQ(handler.MachineTimePerProduct(), 0.452f);
    // A total replaces the one before it. If 50 were applied on top of 25, the time would be 0.565
    // / 1.25 / 1.5 = 0.301 instead of 0.377.
    ShopEvents::ApplyMachineUpgrade(50.0f);
    EXPECT_NEAR(handler.MachineTimePerProduct(), 0.376667f, 1e-6f);  // 0.565 s at 150 %
    ShopEvents::ApplyMachineUpgrade(125.0f);
    EXPECT_NEAR(handler.MachineTimePerProduct(), 0.251111f, 1e-6f);  // at 225 %
    handler.OnSetMachineTime.RemoveListener(id);
    // One report for the direct call and one for each of the three broadcasts; the listener was
    // added too late to hear initialization.
    EXPECT_EQ(conveyor.size(), 4u);
    EXPECT_NEAR(conveyor.back(), 0.133333f, 1e-6f);  // the 0.3 s conveyor at 225 %
}

TEST_F(OperateCycleTest, AnUpgradeChangesThePriceAtOnceButNotTheMaximum) {
    MachineSettings& m = NewMachine("M");
    m.starUpgrades = {3, 5};
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(3, 0, 100));
    EXPECT_EQ(handler.MaxProductCount(), 612);
    // No second Initialize follows, so the handler has to take level 4 from the broadcast itself:
    // the price goes from 69 to 75 while the maximum stays at 612.
    ShopEvents::MachineUpgradePurchased(&m, 4);
    EXPECT_EQ(handler.ProductPrice(), 75);
    EXPECT_EQ(handler.MaxProductCount(), 612);
    MachineSettings& other = NewMachine("Other");
    // The broadcast reaches this handler too, which must compare the settings and ignore a level
    // meant for another machine.
    ShopEvents::MachineUpgradePurchased(&other, 9);
    EXPECT_EQ(handler.currentLevel, 4);
}

TEST_F(OperateCycleTest, AnInterruptedCycleContinuesAfterTheTripWithItsCount) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(1, 0, 30));
    int firstStops = 0;
    handler.StartMachine([&] { ++firstStops; });
    for (int i = 0; i < 4; ++i) handler.NextCargo();
    // StartMachine handles the first product itself, so four further steps make five.
    EXPECT_EQ(handler.Count(), 5);
    // The trip: the handler is disabled, its stock saved, and it comes back uninitialized.
    handler.gameObject().SetActive(false);
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 25));
    EXPECT_FALSE(handler.IsInitialized());
    handler.NextCargo();
    EXPECT_EQ(handler.Count(), 5);
    handler.gameObject().SetActive(true);
    // Same order as in ReadyMachine: the settings are announced first, then the handler
    // initializes from them.
    ShopEvents::InitializeMachineSettings({&m});
    handler.Initialize();
    int secondStops = 0;
    handler.StartMachine([&] { ++secondStops; });
    for (int guard = 0; secondStops == 0 && guard < 100; ++guard) handler.NextCargo();
    // The new StartMachine replaces the stop callback, so the interrupted one is never called.
    EXPECT_EQ(firstStops, 0);
    EXPECT_EQ(secondStops, 1);
    // The crate kept its 5 products and took only 7 more: 25 - 7 = 18. A count restarted at zero
    // would have taken 12 and left 13.
    EXPECT_EQ(handler.ProductCount(), 18);
}

// Each crate's own save is taken away before the moment, to show the moment
// saves the stock too.
TEST_F(OperateCycleTest, StockIsSavedWhenTheShopGoesInactiveAndWhenTheGamePausesOrQuits) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(1, 0, 30));
    RunCycle(handler);
    Brackwell::Utilities::Data::DataUtility::Delete(m.SaveKey());
    ShopEvents::ShopInactive();
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 18));
    RunCycle(handler);
    Brackwell::Utilities::Data::DataUtility::Delete(m.SaveKey());
    engine::Application::NotifyPause(true);
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 6));
    RunCycle(handler);
    Brackwell::Utilities::Data::DataUtility::Delete(m.SaveKey());
    engine::Application::NotifyQuit();
    // The stock runs 30, 18, 6, 0; the last cycle finds only 6 products and fills part of a crate.
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 0));
}

// A crate's products are saved as used the moment the crate is full, so a
// game that ends without its quit path keeps the stock it sold; a half-filled
// crate waits for its end, and a stop that used nothing writes nothing.
TEST_F(OperateCycleTest, AFilledCrateSavesTheStockAtOnce) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = ReadyMachine(m, MachineRecord(2, 1, 30));
    int stops = 0;
    handler.StartMachine([&] { ++stops; });
    for (int i = 0; i < 4; ++i) handler.NextCargo();
    // Five products are in the crate by now, yet the record still holds 30.
    EXPECT_EQ(Saved(m), MachineRecord(2, 1, 30)) << "a crate half filled";
    for (int guard = 0; stops == 0 && guard < 100; ++guard) handler.NextCargo();
    EXPECT_EQ(Saved(m), MachineRecord(2, 1, 18));
    EXPECT_EQ(RunCycle(handler), 12);
    EXPECT_EQ(RunCycle(handler), 6);
    EXPECT_EQ(Saved(m), MachineRecord(2, 1, 0));
    // Clears the save lines of the earlier crates, so the last check sees only what the empty stop
    // writes.
    log().Clear();
    // RunCycle also checks that an empty machine still calls its stop exactly once.
    EXPECT_EQ(RunCycle(handler), 0);
    EXPECT_FALSE(log().Contains("Saved file with key 'Shop_M'")) << "an empty machine's stop";
}
