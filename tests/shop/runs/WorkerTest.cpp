/*
 * Runs hired workers against the gravel machine and checks what they leave behind: states, machine
 * ownership, stock and money. Most tests open the shop, hire through the upgrade event, let a
 * customer in and step until a worker reaches a given state or the order is handed over. The last
 * two raise upgrade events and read speed, order time or start places directly, with no customer
 * involved.
 */
#include "tests/shop/runs/RunsFixture.h"

#include "framework/events/CustomerEvents.h"
#include "shop/actors/WorkerStates.h"
#include "shop/machines/ContainerSpawner.h"

#include <algorithm>
#include <cmath>

using namespace runs_tests;
using Events::ShopEvents;
namespace States = Shop::Actors::Workers::States;

namespace {

// Distance over the floor; height is left out, so a worker standing higher or lower than its place
// still counts as there.
float Flat(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class WorkerTest : public RunsFixture {
protected:
    // Finds the machine by the identity of its settings object, not by name or position in the
    // list; null when no machine uses those settings.
    ShopMachineHandler* GravelMachine() {
        for (ShopMachineHandler* m : Machines())
            if (m->ShopMachineSettings() == gravel.get()) return m;
        return nullptr;
    }
    // True for S and for states derived from it; a worker with no current state is in none.
    template <class S>
    static bool In(const Worker* w) {
        return dynamic_cast<S*>(w->CurrentState()) != nullptr;
    }
    // At least n customers have their order, however many others still wait: with three in the
    // shop and two served, AllServed(2) is true.
    bool AllServed(int n) {
        auto all = AllCustomers();
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [](Customer* c) { return c->HasReceivedOrder(); })) >= n;
    }
};

TEST_F(WorkerTest, AWorkerTakesTheOrderFillsACrateThroughTheMachineAndIsPaidItsPrice) {
    OpenWithManager();
    ASSERT_NE(manager, nullptr);
    AddWorkers(1, 1);
    ShopEvents::ApplyAdditionalWorkerUpgrade(0);
    tw->Step();
    ASSERT_EQ(workers->Workers().size(), 1u);
    Worker* w = workers->Workers()[0].get();
    ShopMachineHandler* machine = GravelMachine();
    ASSERT_TRUE(machine);
    int stockBefore = machine->ProductCount();
    int moneyBefore = Money();

    manager->SpawnCustomer(nullptr, {}, false);
    ASSERT_TRUE(tw->StepUntil([&] { return !In<States::IdleState>(w); }, 1800));
    EXPECT_TRUE(CustomerManager::AvailableCustomers().empty());
    Customer* c = w->TargetCustomer();
    ASSERT_TRUE(c);
    ASSERT_TRUE(tw->StepUntil([&] { return In<States::OperateMachineState>(w); }, 1800));
    EXPECT_TRUE(c->HasPlacedOrder());
    EXPECT_EQ(w->TargetMachine(), machine);
    EXPECT_EQ(machine->Worker(), w);
    ASSERT_TRUE(tw->StepUntil([&] { return c->HasReceivedOrder(); }, 3600));

    // Paid the crate's price once; the machine is free and the crate gone
    // from the worker's hands to the customer's.
    int used = stockBefore - machine->ProductCount();
    EXPECT_GT(used, 0);
    // The price is for the whole crate: it is paid once, not once for each of the used products.
    EXPECT_EQ(Money() - moneyBefore, machine->ProductPrice());
    EXPECT_EQ(machine->Worker(), nullptr);
    EXPECT_EQ(w->ContainerSpawner()->Container(), nullptr);
    EXPECT_NE(c->CurrentContainer(), nullptr);
    EXPECT_TRUE(In<States::IdleState>(w));
}

TEST_F(WorkerTest, TwoWorkersShareOneMachineInTurnAndOneCustomerGoesToOneWorker) {
    OpenWithManager();
    ASSERT_NE(manager, nullptr);
    AddWorkers(2, 2);
    ShopEvents::ApplyAdditionalWorkerUpgrade(0);
    tw->Step();
    ASSERT_EQ(workers->Workers().size(), 2u);
    Worker* a = workers->Workers()[0].get();
    Worker* b = workers->Workers()[1].get();
    ShopMachineHandler* machine = GravelMachine();
    ASSERT_TRUE(machine);

    manager->SpawnCustomer(nullptr, {}, false);
    ASSERT_TRUE(tw->StepUntil([&] { return !In<States::IdleState>(a) || !In<States::IdleState>(b); }, 1800));
    tw->StepSeconds(0.5f);
    // Unequal answers mean one is idle and the other is not; the half second before gives the
    // second worker time to go wrongly after the same customer.
    EXPECT_NE(In<States::IdleState>(a), In<States::IdleState>(b)) << "exactly one worker takes the customer";

    manager->SpawnCustomer(nullptr, {}, false);
    // Read while the first order is still under way, so both payments fall after it and the
    // difference is two prices.
    int moneyBefore = Money();
    bool bothAtMachine = false, waited = false;
    ASSERT_TRUE(tw->StepUntil(
        [&] {
            // These situations pass, so they are gathered on every step; looking only after both
            // orders are served would miss them.
            bothAtMachine |= In<States::OperateMachineState>(a) && In<States::OperateMachineState>(b);
            waited |= (In<States::OperateMachineState>(a) && In<States::MoveToMachineState>(b)) ||
                      (In<States::OperateMachineState>(b) && In<States::MoveToMachineState>(a));
            return AllServed(2);
        },
        7200));
    EXPECT_FALSE(bothAtMachine);
    EXPECT_TRUE(waited);
    EXPECT_EQ(Money() - moneyBefore, 2 * machine->ProductPrice());
}

TEST_F(WorkerTest, AnOrderForAMachineTheShopLacksWaitsInsteadOfUsingThePreviousOrdersMachine) {
    OpenWithManager();
    ASSERT_NE(manager, nullptr);
    AddWorkers(1, 1);
    ShopEvents::ApplyAdditionalWorkerUpgrade(0);
    tw->Step();
    Worker* w = workers->Workers()[0].get();
    manager->SpawnCustomer(nullptr, {}, false);
    // The first order has to be finished, so that the worker has used a machine it could wrongly
    // go back to.
    ASSERT_TRUE(tw->StepUntil([&] { return AllServed(1); }, 3600));

    MachineSettings& missing = NewMachine("Nowhere");
    manager->SpawnCustomer(&missing, {}, false);
    ASSERT_TRUE(tw->StepUntil([&] { return In<States::MoveToMachineState>(w); }, 3600));
    tw->StepSeconds(5.0f);
    EXPECT_TRUE(In<States::MoveToMachineState>(w));
    EXPECT_EQ(w->TargetMachine(), nullptr);
    EXPECT_EQ(GravelMachine()->Worker(), nullptr);
}

TEST_F(WorkerTest, SpeedAndOrderTimeFollowTheWorkerMovementTotal) {
    OpenWithManager();
    ASSERT_NE(manager, nullptr);
    AddWorkers(1, 1);
    ShopEvents::ApplyAdditionalWorkerUpgrade(0);
    tw->Step();
    Worker* w = workers->Workers()[0].get();
    const float b = w->BaseMovementSpeed();
    // The factor is 1 + total / 100 and the order time is 3 divided by it: a total of 150 gives
    // 2.5 and 3 / 2.5 = 1.2. The times are for a base of 3 s, so the check scales them to the
    // worker's own customerOrderTime.
    struct Case {
        float total, speedFactor, orderTime;
    };
    // Bought speed alone, then with the boost's 100 on top, then nothing.
    for (const Case& k : {Case{50.0f, 1.5f, 2.0f}, Case{150.0f, 2.5f, 1.2f}, Case{0.0f, 1.0f, 3.0f}}) {
        ShopEvents::ApplyWorkerMovementUpgrade(k.total);
        EXPECT_FLOAT_EQ(w->CurrentMovementSpeed(), b * k.speedFactor) << k.total;
        EXPECT_NEAR(w->customerTime, k.orderTime * w->customerOrderTime / 3.0f, 1e-5f) << k.total;
    }
}

TEST_F(WorkerTest, BoughtWorkersStartAtTheirPlacesAndExtraOnesShareTheLast) {
    OpenWithManager();
    ASSERT_NE(manager, nullptr);
    AddWorkers(1, 3);
    ShopEvents::ApplyAdditionalWorkerUpgrade(2);
    ASSERT_EQ(workers->Workers().size(), 3u);
    // No step is taken after hiring, so the workers are measured where they were put, before they
    // can walk off.
    for (int i = 0; i < 3; ++i) {
        engine::Vector3 at = workers->positions->GetChild(i)->position();
        EXPECT_LT(Flat(workers->Workers()[i]->transform().position(), at), 0.3f) << i;
    }
    ShopEvents::ApplyAdditionalWorkerUpgrade(1);  // a lower total takes none away
    EXPECT_EQ(workers->Workers().size(), 3u);

    log().Clear();
    // One worker to begin with and three bought make four, but there are only three places: index
    // 3 has none and falls back to the last, child 2. The log was cleared first, so the warning
    // must come from this event.
    ShopEvents::ApplyAdditionalWorkerUpgrade(3);
    ASSERT_EQ(workers->Workers().size(), 4u);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "No start position for worker 3"));
    EXPECT_LT(Flat(workers->Workers()[3]->transform().position(), workers->positions->GetChild(2)->position()),
              0.3f);
}

}  // namespace
