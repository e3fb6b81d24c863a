#include "engine/ui/Button.h"
#include "tests/shop/ui/RefillRoadFixture.h"

#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "shop/actors/Customer.h"
#include "shop/actors/Worker.h"
#include "shop/actors/WorkerHandler.h"
#include "shop/actors/WorkerStates.h"
#include "shop/managers/CustomerManager.h"
#include "shop/money/CurrencyManager.h"

#include <algorithm>

using namespace shop_tests;
using Events::ShopEvents;
using Shop::Actors::Customers::Base::Customer;
using Shop::Actors::Workers::Base::Worker;
using Shop::Managers::CustomerManager;
namespace States = Shop::Actors::Workers::States;

namespace {

class DeliveryRoadTest : public RefillRoadFixture {
protected:
    static int Served() {
        auto all = engine::FindObjectsOfType<Customer>(true);
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](Customer* c) { return c->HasReceivedOrder(); }));
    }
    static bool EveryoneServed() {
        for (Customer* c : engine::FindObjectsOfType<Customer>(true))
            if (!c->HasReceivedOrder()) return false;
        for (Worker* w : engine::FindObjectsOfType<Worker>())
            if (!dynamic_cast<States::IdleState*>(w->CurrentState())) return false;
        return true;
    }
};

// A fresh game: the gravel machine bought from the opening money; customers
// come in on the shop's own timer, the shop's worker serves them through the
// machine, and what the shop earned is what it delivered, product by product.
TEST_F(DeliveryRoadTest, CustomersArriveWorkersFillCratesThroughTheMachineAndTheMoneyMatchesTheProducts) {
    StartGame();
    ASSERT_FALSE(HasFatalFailure());
    auto* manager = engine::FindObjectOfType<CustomerManager>();
    ASSERT_NE(manager, nullptr) << "the shop brings its own customer manager";
    ASSERT_EQ(engine::FindObjectsOfType<Worker>().size(), 1u) << "the shop's first worker";

    ShopMachineHandler& gravel = Machine("Gravel");
    MachineSettings* settings = gravel.settings.get();
    // What the machine's unlock bubble does: the purchase, then the payment.
    ShopEvents::MachineUpgradePurchased(settings, 1);
    Events::CurrencyEvents::SpendMoney(settings->unlockCost);
    tw->Step(2);
    ASSERT_TRUE(gravel.gameObject().activeInHierarchy());
    // The intro card opens the shop on its first visit; a second opening
    // would change nothing.
    if (!manager->IsSpawning()) ShopEvents::ShopOpen();

    const int money = CurrencyManager::Instance()->CurrentTotal();
    const int stock = gravel.ProductCount();
    ASSERT_GE(stock, 5 * settings->containerCapacity) << "enough for five full crates";
    int paid = 0;
    int payments = 0;
    auto payday = Events::CurrencyEvents::OnAddMoney.AddListener([&](int amount) {
        paid += amount;
        ++payments;
    });

    ASSERT_TRUE(tw->StepUntil([] { return Served() >= 4; }, 60 * 180)) << "four customers served in three minutes";
    manager->StopAllRoutines();  // its spawn loop: no more come in, those inside are still queued
    ASSERT_TRUE(tw->StepUntil([] { return EveryoneServed(); }, 60 * 120));
    Events::CurrencyEvents::OnAddMoney.RemoveListener(payday);

    const int crates = Served();
    const int used = stock - gravel.ProductCount();
    EXPECT_EQ(payments, crates);
    EXPECT_EQ(used, crates * settings->containerCapacity) << "every crate full";
    EXPECT_EQ(CurrencyManager::Instance()->CurrentTotal() - money, paid);
    EXPECT_EQ(paid, crates * gravel.ProductPrice());
    // At its first level a crate's price is the price of its products.
    EXPECT_EQ(paid, used * settings->basePrice);
}

}  // namespace
