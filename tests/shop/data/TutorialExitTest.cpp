/*
 * Follows the tutorial level from its first frame, where its handler announces a machine and makes
 * it the active one, through restocking to the shop scene that replaces it. It also checks the
 * funnel trigger and how the handler behaves when its machine or the data service is absent. The
 * data service has to exist before the handler's first frame, because the handover happens there
 * and is not awaited later.
 */
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/TutorialEvents.h"
#include "framework/events/UIEvents.h"
#include "levels/ui/TutorialHandler.h"
#include "shop/managers/ShopContinuityManager.h"
#include "tests/shop/data/ShopFixture.h"

using namespace shop_tests;
using Brackwell::Events::LevelEvents;
using Brackwell::Events::UIEvents;
using Events::ShopEvents;
using Managers::Tutorial::TutorialHandler;

namespace {

class TutorialExitTest : public ShopFixture {};

}  // namespace

TEST_F(TutorialExitTest, ALevelWithoutHandlerIsNoTutorial) { EXPECT_EQ(TutorialHandler::Instance(), nullptr); }

TEST_F(TutorialExitTest, TheTutorialRestocksItsMachineKeepsItsIndexAndLoadsTheShop) {
    Data();
    // The continuity service as a scene supplies it, with the level settings.
    auto& continuity = tw->Create("Continuity").AddComponent<Shop::Managers::ShopContinuityManager>();
    continuity.levelSettings = engine::Resources::Load<Brackwell::Settings::LevelSettings>("Settings/Settings_Level");
    auto three = engine::Resources::Load<MachineSettings>("Settings/Machine_Three");
    ASSERT_TRUE(three);
    // A cargo index other than 0 makes it visible if leaving the tutorial advances or resets it.
    Save(*three, MachineRecord(1, 2, 20));
    int shopLevelCompleted = 0;
    auto id = LevelEvents::OnShopLevelCompleted.AddListener([&] { ++shopLevelCompleted; });

    tw->LoadScene("Level_Tutorial");
    tw->Step();  // the handler's first frame announces its machine and hands it over
    ASSERT_TRUE(TutorialHandler::Instance());
    EXPECT_EQ(Data().ActiveMachineSettings(), three.get());
    // The tutorial announces its own machine and no others.
    ASSERT_EQ(Data().MachineDatas().size(), 1u);

    ShopEvents::AddProductCount(30);
    // 20 + 30 = 50 products, saved at once and not only on leaving the level.
    EXPECT_EQ(Saved(*three), MachineRecord(1, 2, 50));

    UIEvents::OnNextLevelClicked.Raise();
    LevelEvents::OnShopLevelCompleted.RemoveListener(id);
    EXPECT_EQ(shopLevelCompleted, 1);
    // After an ordinary level Next would raise the index to 3. The tutorial is not on the
    // machine's level list, so the index stays at 2.
    EXPECT_EQ(Saved(*three), MachineRecord(1, 2, 50));
    EXPECT_EQ(Data().ActiveMachineSettings(), nullptr);

    // The tutorial was loaded plainly, so the shop replaces it.
    ASSERT_TRUE(tw->StepUntil([&] {
        engine::Scene* active = tw->world().GetSystem<engine::SceneManager>().GetActiveScene();
        return active && active->name() == "TestShop";
    }));
    tw->Step();
    // The instance must not outlast its scene, or the shop would still be taken for a tutorial.
    EXPECT_EQ(TutorialHandler::Instance(), nullptr);
}

TEST_F(TutorialExitTest, TheFunnelIsAnnouncedOnceForTheGrabberOnly) {
    auto& funnel = tw->Create("Funnel");
    // The collider must be a trigger so that bodies are reported on overlap instead of being
    // pushed out.
    funnel.AddComponent<engine::BoxCollider>().SetTrigger(true);
    funnel.AddComponent<TutorialHandler>();
    int hits = 0;
    auto id = TutorialEvents::OnFunnelAreaHit.AddListener([&] { ++hits; });

    // Puts a tagged body inside the funnel and steps the world so that the overlap is reported.
    // The body is kinematic, so gravity doesn't pull it away during those steps.
    auto drop = [&](const std::string& tag, float x) {
        auto& body = tw->Create(tag);
        body.tag = tag;
        body.transform().SetPosition({x, 0.0f, 0.0f});
        body.AddComponent<engine::BoxCollider>();
        body.AddComponent<engine::Rigidbody>().SetKinematic(true);
        tw->Step(3);
    };
    drop("Cargo", 0.0f);
    EXPECT_EQ(hits, 0);
    drop("Grabber", 0.1f);
    // This second grabber overlaps the funnel as well, yet the count stays at 1 because the first
    // hit is remembered in isFunnelHit.
    drop("Grabber", 0.2f);
    TutorialEvents::OnFunnelAreaHit.RemoveListener(id);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(funnel.GetComponent<TutorialHandler>()->isFunnelHit);
}

TEST_F(TutorialExitTest, ATutorialWithoutMachineOrShopServiceSaysSoAndPlaysOn) {
    auto& bare = tw->Create("Bare");
    bare.AddComponent<TutorialHandler>();
    tw->Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "No machineSettings assigned"));
    auto& lonely = tw->Create("Lonely");
    // This test never calls Data(), so no data service exists. The settings are assigned after
    // AddComponent but before the step, in time for the handler's first frame.
    lonely.AddComponent<TutorialHandler>().machineSettings = engine::Resources::Load<MachineSettings>("Settings/Machine_Three");
    tw->Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "No shop data service is running"));
}
