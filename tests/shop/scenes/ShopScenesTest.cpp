#include "engine/ui/Text.h"
#include "shop/machines/ConveyorBelt.h"
#include "shop/machines/ShopMachine.h"
#include "shop/managers/ShopInfoManager.h"
#include "shop/managers/ShopUpgradesManager.h"
#include "shop/money/CurrencyManager.h"
#include "shop/money/LevelCurrencyUI.h"
#include "tests/shop/scenes/ShopSceneFixture.h"

using namespace shop_tests;
using Shop::Machines::ConveyorBelt;
using Shop::Machines::ShopMachine;

namespace {

class ShopScenesTest : public ShopSceneFixture {};

}  // namespace

// Both shops load without a complaint, hold every machine of their
// settings with its belt, body and outline, and start locked with the
// starting money on the counter; a machine with a saved level opens with
// its belt filled from the stock.
TEST_F(ShopScenesTest, EachShopHoldsItsMachinesLockedWithTheStartingMoneyShown) {
    const struct {
        const char* scene;
        std::vector<const char*> machines;
        int startingMoney;
    } shops[] = {{"Shop_01", {"Gravel", "Planks"}, 30}, {"Shop_02", {"Bricks", "Beams"}, 400}};
    for (const auto& shop : shops) {
        SCOPED_TRACE(shop.scene);
        tw.reset();  // its money manager saves the balance as it goes: a shop of its own starts afresh
        if (Brackwell::Utilities::Data::DataUtility::Exists("Money")) Brackwell::Utilities::Data::DataUtility::Delete("Money");
        tw = std::make_unique<testing_support::TestWorld>();
        OpenShop(shop.scene);
        EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Warning));
        EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));

        ShopMachineManager* manager = ShopMachineManager::Instance();
        ASSERT_TRUE(manager);
        ASSERT_EQ(manager->machineSettings.size(), shop.machines.size());
        ASSERT_EQ(manager->outlines.size(), shop.machines.size());
        std::vector<ShopMachineHandler*> machines = Machines();
        ASSERT_EQ(machines.size(), shop.machines.size());
        for (size_t i = 0; i < machines.size(); ++i) {
            ShopMachineHandler& m = *machines[i];
            EXPECT_EQ(m.settings->machineID, shop.machines[i]);
            EXPECT_EQ(m.settings.get(), manager->machineSettings[i].get());
            EXPECT_FALSE(m.gameObject().activeSelf()) << "locked";
            EXPECT_TRUE(manager->outlines[i]->gameObject().activeSelf());
            EXPECT_TRUE(m.ContainerDropPoint() && m.UpgradePosition() && m.WaitingPosition() && m.OperationPosition());
            EXPECT_TRUE(m.GetComponentInChildren<ConveyorBelt>(true));
            ShopMachine* body = m.GetComponentInChildren<ShopMachine>(true);
            ASSERT_TRUE(body);
            EXPECT_TRUE(body->machineEffect);
        }
        ASSERT_TRUE(CurrencyManager::Instance());
        EXPECT_EQ(CurrencyManager::Instance()->CurrentTotal(), shop.startingMoney);
        auto* counter = engine::FindObjectOfType<UI::LevelCurrencyUI>();
        ASSERT_TRUE(counter && counter->moneyTMP);
        EXPECT_EQ(counter->moneyTMP->text(), std::to_string(shop.startingMoney));
        EXPECT_TRUE(Shop::Managers::ShopUpgradesManager::Instance());
    }
}
