#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/UIEvents.h"
#include "levels/game/Cargo.h"
#include "shop/machines/ShopMachineHandler.h"
#include "shop/managers/ShopContinuityManager.h"
#include "tests/shop/data/ShopFixture.h"

using namespace shop_tests;
using Brackwell::Events::LevelEvents;
using Brackwell::Events::UIEvents;
using Events::ShopEvents;
using Shop::Machines::ShopMachineHandler;
using Shop::Managers::ShopContinuityManager;

namespace {

class RefillRoadTest : public ShopFixture {
protected:
    bool Loaded(const std::string& name) {
        engine::Scene* scene = tw->world().GetSystem<engine::SceneManager>().GetSceneByName(name);
        return scene && scene->isLoaded();
    }
};

}  // namespace

// The data side of a whole refill trip: the shop scene, a refill for its
// machine, the machine's cargo level loaded over the shop, a scripted win,
// the goal counter's products turned into stock, next, and the way back.
TEST_F(RefillRoadTest, AWonRefillLevelBecomesStockSavedUnderTheMachineKey) {
    auto three = engine::Resources::Load<MachineSettings>("Settings/Machine_Three");
    ASSERT_TRUE(three);
    Save(*three, MachineRecord(1, 0, 100));

    tw->LoadScene("TestShop");
    tw->StepSeconds(1.2f);  // the machine manager announces one second after it is enabled
    ShopMachineHandler* handler = engine::FindObjectOfType<ShopMachineHandler>();
    ASSERT_TRUE(handler);
    ASSERT_TRUE(handler->IsInitialized());
    EXPECT_EQ(handler->ProductCount(), 100);
    // Twelve products leave for a crate before the trip.
    handler->StartMachine([] {});
    for (int i = 0; i < 11; ++i) handler->NextCargo();
    EXPECT_EQ(handler->ProductCount(), 88);

    int jobStarted = 0, loadCompleted = 0;
    auto started = ShopEvents::OnGrabberJobStarted.AddListener([&] { ++jobStarted; });
    auto completed = ShopContinuityManager::OnLoadCompleted.AddListener([&] { ++loadCompleted; });

    UIEvents::RefillButtonClicked(three.get());
    ShopEvents::LoadNextGrabLevel(three.get());  // the curtain's fade has ended
    EXPECT_EQ(ShopDataManager::Instance()->LevelName(), "Level_A");
    ASSERT_TRUE(tw->StepUntil([&] { return jobStarted == 1; }, 400));
    EXPECT_TRUE(Loaded("Level_A"));
    EXPECT_FALSE(handler->gameObject().activeInHierarchy());
    EXPECT_EQ(Saved(*three), MachineRecord(1, 0, 88));  // saved as the shop went inactive

    // Play: wait for the level to start, then put every cargo into the goal counter.
    ASSERT_TRUE(tw->StepUntil([] { return LevelEvents::hasStarted(); }, 20));
    for (Cargo* cargo : engine::FindObjectsOfType<Cargo>()) cargo->transform().SetPosition({0.0f, 0.5f, 0.0f});
    ASSERT_TRUE(tw->StepUntil([] { return LevelEvents::hasEnded(); }, 20));
    int reported = -1;
    auto products = ShopEvents::OnAddProductCount.AddListener([&](int n) { reported = n; });
    tw->StepSeconds(1.9f);
    EXPECT_EQ(reported, -1);
    tw->StepSeconds(0.2f);
    ShopEvents::OnAddProductCount.RemoveListener(products);
    EXPECT_EQ(reported, 4);
    EXPECT_EQ(Saved(*three), MachineRecord(1, 0, 92));

    UIEvents::OnNextLevelClicked.Raise();
    EXPECT_EQ(Saved(*three), MachineRecord(1, 1, 92));
    ASSERT_TRUE(tw->StepUntil([&] { return loadCompleted == 2; }, 400));
    EXPECT_FALSE(Loaded("Level_A"));
    EXPECT_TRUE(handler->gameObject().activeInHierarchy());
    tw->StepSeconds(1.1f);  // the next announcement reads the refilled record
    EXPECT_TRUE(handler->IsInitialized());
    EXPECT_EQ(handler->ProductCount(), 92);

    ShopEvents::OnGrabberJobStarted.RemoveListener(started);
    ShopContinuityManager::OnLoadCompleted.RemoveListener(completed);
    // The next refill plays the machine's second level.
    ShopEvents::LoadNextGrabLevel(three.get());
    EXPECT_EQ(ShopDataManager::Instance()->LevelName(), "Level_B");
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Warning));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0) << ::testing::PrintToString(log().Texts(engine::LogLevel::Error));
}
