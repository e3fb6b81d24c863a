#include "tests/shop/runs/RunsFixture.h"

#include "engine/core/GameObject.h"
#include "framework/events/CustomerEvents.h"

using namespace runs_tests;
using Events::ShopEvents;

namespace {

class CustomerManagerTest : public RunsFixture {};

// Shop_01: capacity 3, a customer 1 s after opening and every 8 s after;
// the stock is low, so no VIP takes an attempt.
TEST_F(CustomerManagerTest, CustomersComeOnTheTimerUpToCapacityAndMoreAfterTheUpgrade) {
    OpenWithManager("Shop_01", 50);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentMaxCapacity(), 3);
    EXPECT_FLOAT_EQ(manager->CurrentInterval(), 8.0f);

    // Opened three times (a trip, the intro card): still one loop.
    ShopEvents::ShopOpen();
    ShopEvents::ShopOpen();
    ShopEvents::ShopOpen();
    tw->StepSeconds(0.8f);
    EXPECT_EQ(Customers(), 0);
    tw->StepSeconds(0.4f);
    EXPECT_EQ(Customers(), 1);
    tw->StepSeconds(7.5f);
    EXPECT_EQ(Customers(), 1);
    tw->StepSeconds(1.0f);
    EXPECT_EQ(Customers(), 2);
    tw->StepSeconds(8.0f);
    EXPECT_EQ(Customers(), 3);
    log().Clear();
    tw->StepSeconds(8.0f);
    EXPECT_EQ(Customers(), 3);
    EXPECT_TRUE(log().Contains("Has reached max capacity"));

    // Two extra customers bought: five places, a customer every 4 s.
    ShopEvents::ApplyAdditionalCustomerUpgrade(2);
    EXPECT_EQ(manager->CurrentMaxCapacity(), 5);
    EXPECT_FLOAT_EQ(manager->CurrentInterval(), 4.0f);
    EXPECT_EQ(desk->arrivalPointsCount, 5);
    tw->StepSeconds(12.5f);
    EXPECT_EQ(Customers(), 5);
    EXPECT_EQ(manager->CurrentCount(), 5);
}

// Shop_01 calls a VIP after three customers while its stock holds (above
// 10 % of 600); with less in stock every attempt brings a customer.
TEST_F(CustomerManagerTest, EveryFourthAttemptCallsTheVIPInsteadOfACustomerUnlessStockIsLow) {
    struct Case {
        int stock;
        int expected[5];
    };
    for (const Case& k : {Case{600, {1, 2, 3, 3, 4}}, Case{100, {1, 2, 3, 3, 4}}, Case{50, {1, 2, 3, 4, 5}}}) {
        tw.reset();  // a new game for each case
        tw = std::make_unique<testing_support::TestWorld>();
        OpenWithManager("Shop_01", k.stock);
        ASSERT_NE(manager, nullptr);
        ShopEvents::ApplyAdditionalCustomerUpgrade(2);
        for (int attempt = 0; attempt < 5; ++attempt) {
            manager->SpawnCustomer(nullptr, {}, false);
            EXPECT_EQ(Customers(), k.expected[attempt]) << "stock " << k.stock << ", attempt " << attempt + 1;
        }
    }
}

TEST_F(CustomerManagerTest, EachCustomerOrdersAnActiveMachineAndWalksInFromADoorOrItsPlace) {
    OpenWithManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->machineSettings.size(), 1u);
    // The onboarding shop's first customer starts at its place's leave point.
    manager->SpawnCustomer(nullptr, {}, true);
    manager->SpawnCustomer(nullptr, {}, false);
    auto customers = AllCustomers();
    ASSERT_EQ(customers.size(), 2u);
    for (Customer* c : customers) EXPECT_EQ(c->MachineSettings(), gravel.get());
    int straightToOrder = 0;
    for (Customer* c : customers) {
        auto targets = c->Targets();
        ASSERT_EQ(targets.size(), 4u);
        straightToOrder += targets[0] == targets[1];
    }
    EXPECT_EQ(straightToOrder, 1);
    EXPECT_NE(customers[0]->Targets()[1], customers[1]->Targets()[1]);  // a place each
}

TEST_F(CustomerManagerTest, TheQueueTakesEachArrivalOnceAndTheCountNeverGoesBelowZero) {
    OpenWithManager();
    ASSERT_NE(manager, nullptr);
    manager->SpawnCustomer(nullptr, {}, false);
    manager->SpawnCustomer(nullptr, {}, false);
    auto customers = AllCustomers();
    ASSERT_EQ(customers.size(), 2u);
    Customer* a = customers[0];
    Customer* b = customers[1];
    auto& available = CustomerManager::AvailableCustomers();
    auto& current = CustomerManager::CurrentCustomers();
    ASSERT_TRUE(available.empty());  // a new game, no one at the desk yet
    ASSERT_TRUE(current.empty());

    CustomerEvents::OnArrived.Raise(a);
    CustomerEvents::OnArrived.Raise(b);
    CustomerEvents::OnArrived.Raise(a);  // the shop resumed
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[0].get(), a);
    EXPECT_EQ(current.size(), 2u);

    // Taken by a worker, then arriving again after a pause: not offered twice.
    CustomerEvents::OnWorkerAssigned.Raise(a);
    CustomerEvents::OnArrived.Raise(a);
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available[0].get(), b);
    CustomerEvents::OnOrderReceived.Raise(a);
    EXPECT_EQ(current.size(), 1u);

    for (int i = 0; i < 4; ++i) CustomerEvents::OnRelease.Raise();
    EXPECT_EQ(manager->CurrentCount(), 0);
}

TEST_F(CustomerManagerTest, StockIsLowOnlyWhenEveryMachineIsBelowTheMark) {
    OpenWithManager();
    ASSERT_NE(manager, nullptr);
    auto machines = Machines();
    float stock = -1.0f;
    for (auto* m : machines)
        if (m->gameObject().activeInHierarchy()) stock = m->StockPercentage();
    ASSERT_GE(stock, 0.0f);
    EXPECT_FALSE(manager->IsLowInStock(stock));  // equal is not below
    EXPECT_TRUE(manager->IsLowInStock(stock + 0.01f));
    EXPECT_FALSE(manager->IsLowInStock(stock - 0.01f));
}

// A desk made in code: its places and doors as the test sets them.
class BareDeskTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
};

TEST_F(BareDeskTest, ADeskWithoutPlacesRefusesTheSpawnWithAWarningAndNoMachineIsNeverLow) {
    auto& go = tw.Create("Customers");
    go.SetActive(false);
    auto& deskGo = tw.Create("Desk", &go.transform());
    auto& desk = deskGo.AddComponent<Shop::FrontDesk>();
    desk.arrivalOrderPointsParent = engine::Ref<engine::Transform>(&tw.Create("Places", &deskGo.transform()).transform());
    auto& manager = go.AddComponent<CustomerManager>();
    go.SetActive(true);
    EXPECT_FALSE(manager.IsLowInStock(1.0f));
    manager.SpawnCustomer(nullptr, {}, false);
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "no arrival points"));
    EXPECT_EQ(manager.TotalSpawnCount(), 0);
    EXPECT_EQ(manager.CurrentCount(), 0);
}

}  // namespace
