/*
 * Runs the machine manager against real handlers and checks which machines it hides, unlocks and
 * initializes. Settings and handlers are queued with AddMachine before MakeManager, because the
 * fixture copies both lists into the manager before activating it. Time is then stepped past the
 * manager's delay of about a second, and the results are read from the handlers, the outlines, the
 * log and the saved records. Purchases and speed totals arrive as ShopEvents broadcasts, not as
 * direct calls.
 */
#include "engine/core/Objects.h"
#include "framework/events/ShopEvents.h"
#include "tests/shop/machines/MachineFixture.h"

using namespace shop_tests;
using Events::ShopEvents;

namespace {

class MachineManagerTest : public MachineFixture {};

}  // namespace

TEST_F(MachineManagerTest, MachinesHideAtWakeAndOnlySavedOnesUnlockASecondLater) {
    MachineSettings& bought = NewMachine("Bought");
    MachineSettings& locked = NewMachine("Locked");
    Save(bought, MachineRecord(2, 0, 40));
    ShopMachineHandler& a = AddMachine(bought);
    ShopMachineHandler& b = AddMachine(locked);
    ShopMachineManager& manager = MakeManager();
    EXPECT_EQ(ShopMachineManager::Instance(), &manager);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_FALSE(a.IsAvailable());

    // The two steps bracket the delay: nothing is unlocked at 0.9 s, and at 0.9 + 0.2 = 1.1 s the
    // saved machine is.
    tw->StepSeconds(0.9f);
    EXPECT_FALSE(a.IsInitialized());
    tw->StepSeconds(0.2f);
    EXPECT_TRUE(a.gameObject().activeSelf());
    EXPECT_TRUE(a.IsInitialized());
    EXPECT_TRUE(a.IsAvailable());
    EXPECT_EQ(a.currentLevel, 2);
    // An outline shows the opposite of its machine: hidden once the machine is unlocked, shown
    // while it is locked.
    EXPECT_FALSE(manager.outlines[0]->gameObject().activeSelf());
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_TRUE(manager.outlines[1]->gameObject().activeSelf());
}

TEST_F(MachineManagerTest, BuyingAMachineUnlocksItWithTheNewLevelWhateverTheListenerOrder) {
    MachineSettings& m = NewMachine("M");
    ShopMachineHandler& handler = AddMachine(m);
    MakeManager();
    tw->StepSeconds(1.1f);
    EXPECT_FALSE(handler.IsInitialized());
    // The data service hears the purchase after the machine manager here.
    Data().gameObject().SetActive(false);
    Data().gameObject().SetActive(true);
    ShopEvents::MachineUpgradePurchased(&m, 1);
    EXPECT_TRUE(handler.IsInitialized());
    EXPECT_EQ(handler.currentLevel, 1);
    EXPECT_EQ(handler.ProductCount(), 100);
    // No record was saved beforehand, so level 1 and the stock of 100 come from the purchase
    // itself, and the handler must end up with the same numbers.
    EXPECT_EQ(Saved(m), MachineRecord(1, 0, 100));
}

TEST_F(MachineManagerTest, UnlockingAnInitializedOrUnknownMachineChangesNothing) {
    MachineSettings& m = NewMachine("M");
    Save(m, MachineRecord(1, 0, 40));
    ShopMachineHandler& handler = AddMachine(m);
    ShopMachineManager& manager = MakeManager();
    tw->StepSeconds(1.1f);
    ASSERT_TRUE(handler.IsInitialized());
    // Drops the line logged by the first initialization, so a match below could only come from a
    // second one.
    log().Clear();
    manager.UnlockMachine(&m, 2);
    EXPECT_FALSE(log().Contains("Initialized."));
    MachineSettings& stranger = NewMachine("Stranger");
    manager.UnlockMachine(&stranger, 0);
    manager.UnlockMachine(nullptr, 1);
    EXPECT_TRUE(handler.IsInitialized());
}

TEST_F(MachineManagerTest, APaidSpeedUpgradeSurvivesTheMachinesFirstFrame) {
    MachineSettings& m = NewMachine("M");
    Save(m, MachineRecord(1, 0, 40));
    ShopMachineHandler& handler = AddMachine(m);
    MakeManager();
    // The upgrades' load announces the bought total inside the same
    // broadcast that unlocks the machine.
    auto id = ShopEvents::OnShopDataLoaded.AddListener([] { ShopEvents::ApplyMachineUpgrade(25.0f); });
    tw->StepSeconds(1.1f);
    ShopEvents::OnShopDataLoaded.RemoveListener(id);
    // These frames let the handler's start run after the total has arrived; a start that went back
    // to the base time would show here as 0.565 instead of 0.565 / 1.25 = 0.452.
    tw->Step(2);
    EXPECT_TRUE(handler.hasStarted());
    EXPECT_FLOAT_EQ(handler.MachineTimePerProduct(), 0.452f);

    // A machine bought later starts at the total announced before it existed.
    MachineSettings& later = NewMachine("Later");
    ShopMachineHandler& second = AddMachine(later);
    second.gameObject().SetActive(false);
    // MakeManager has already copied the fixture's lists, so the late handler is added by hand. It
    // gets no entry among the manager's settings or outlines.
    ShopMachineManager::Instance()->machineHandlers.emplace_back(&second);
    ShopEvents::MachineUpgradePurchased(&later, 1);
    tw->Step(2);
    EXPECT_TRUE(second.IsInitialized());
    // The listener is gone and no total was sent again, so 0.452 has to come from one remembered
    // from before.
    EXPECT_FLOAT_EQ(second.MachineTimePerProduct(), 0.452f);
}

TEST_F(MachineManagerTest, EachEnableAnnouncesAgainAndReinitializesAfterATrip) {
    MachineSettings& m = NewMachine("M");
    Save(m, MachineRecord(1, 0, 40));
    ShopMachineHandler& handler = AddMachine(m);
    ShopMachineManager& manager = MakeManager();
    tw->StepSeconds(1.1f);
    ASSERT_TRUE(handler.IsInitialized());
    // The trip hides the shop; the refill lands in the record meanwhile.
    manager.gameObject().SetActive(false);
    handler.gameObject().SetActive(false);
    // Must follow the handler's disable, which saves the handler's own stock and would overwrite
    // the 90.
    Save(m, MachineRecord(1, 0, 90));
    handler.gameObject().SetActive(true);
    manager.gameObject().SetActive(true);
    EXPECT_FALSE(handler.IsInitialized());
    tw->StepSeconds(1.1f);
    EXPECT_TRUE(handler.IsInitialized());
    EXPECT_EQ(handler.ProductCount(), 90);
}
