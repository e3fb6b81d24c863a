#include "engine/ui/Button.h"
#include "tests/shop/ui/RefillRoadFixture.h"

#include "framework/data/DataUtility.h"
#include "framework/data/SavedRecords.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/events/ShopEvents.h"
#include "shop/actors/Customer.h"
#include "shop/machines/CargoProduct.h"
#include "shop/managers/CustomerManager.h"
#include "shop/money/CurrencyManager.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

using namespace shop_tests;
using Events::ShopEvents;
using Shop::Managers::CustomerManager;

namespace {

class ShopSoakTest : public RefillRoadFixture {
protected:
    // Live objects, and of them the products: those that miss their crate
    // stay on the floor by the machine, so they are counted apart.
    static int ActiveObjects(int* products) {
        int n = 0;
        *products = 0;
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
            if (!t->gameObject().activeInHierarchy()) continue;
            ++n;
            if (t->GetComponentInParent<::CargoProduct>()) ++*products;
        }
        return n;
    }
};

// About 28 minutes of the onboarding shop left to itself, headless: the
// gravel machine bought and full, customers, VIPs and the worker coming and
// going. Long, so kept out of the default run (see the README).
TEST_F(ShopSoakTest, DISABLED_TheShopRunsByItselfForAHundredThousandFrames) {
    Save(*engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_Gravel"), MachineRecord(1, 0, 600));
    StartGame();
    ASSERT_FALSE(HasFatalFailure());
    auto* manager = engine::FindObjectOfType<CustomerManager>();
    ASSERT_NE(manager, nullptr);
    if (!manager->IsSpawning()) ShopEvents::ShopOpen();
    const int startMoney = CurrencyManager::Instance()->CurrentTotal();
    int64_t paid = 0;
    auto payday = Events::CurrencyEvents::OnAddMoney.AddListener([&paid](int amount) { paid += amount; });

    constexpr int kFrames = 100000;
    constexpr int kWarmUp = 20000;  // every place at the desk has seen its customers come and go
    int most = 0;
    int peak = 0;
    int products = 0;
    for (int frame = 0; frame < kFrames; frame += 500) {
        tw->Step(500);
        const int active = ActiveObjects(&products) - products;
        if (frame < kWarmUp)
            most = std::max(most, active);
        else
            peak = std::max(peak, active);
    }
    Events::CurrencyEvents::OnAddMoney.RemoveListener(payday);
    const int customers = static_cast<int>(engine::FindObjectsOfType<Shop::Actors::Customers::Base::Customer>(true).size());
    std::cout << "customers let in " << customers << ", money paid " << paid << ", live objects besides products at "
              << "most " << most << " warming up and " << peak << " after, products left about " << products << std::endl;
    EXPECT_GT(customers, 20);
    EXPECT_LE(peak, most) << "no more live objects once the customers have cycled";
    EXPECT_EQ(CurrencyManager::Instance()->CurrentTotal(), startMoney + paid);
    ShopEvents::ShopInactive();  // what a trip or a pause saves
    EXPECT_EQ(Brackwell::Utilities::Data::DataUtility::Load("Money", Brackwell::Manager::Data::Types::MoneyData(-1, 0))
                  ._moneyCount,
              CurrencyManager::Instance()->CurrentTotal());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
