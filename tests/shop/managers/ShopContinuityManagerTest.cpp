/*
 * Runs trips between a shop scene and its levels in a stepped world and checks what the manager
 * does and in what order. Fixture listeners write events and component changes to a shared
 * journal, and reported load progress goes to a list beside it. A test usually makes the manager,
 * opens the shop, requests a scene change, then steps frames until LoadCompleted appears. Find
 * gives the index of an entry, or -1 when it is absent, so the checks compare positions and
 * frames. Both records grow until cleared, so a second wait in the same test needs a clear or a
 * count.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/tween/Tweens.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ContinuityUnit.h"
#include "tests/shop/managers/ContinuityFixture.h"

using continuity_tests::ContinuityTest;
using continuity_tests::Journal;
using engine::LogLevel;

namespace {

TEST_F(ContinuityTest, ALevelLoadHidesTheShopAndLastsTheDelayPlusTwoSeconds) {
    Manager& manager = MakeManager(1.5f);
    OpenShop();
    // Taken before the request, so both durations below span the whole sequence in engine time,
    // including the frame of the call.
    float requested = engine::Time::time();
    manager.LoadSceneAdditive("Level_Small");
    EXPECT_TRUE(log().Contains("[ShopContinuityManager] Killed tweens: 0"));
    // No frame has been stepped yet, so index 0 shows that the start event is raised inside the
    // call itself and comes before anything else in the journal.
    ASSERT_EQ(Find("LoadStarted(true)"), 0);

    // The delay: nothing is hidden yet.
    ASSERT_TRUE(world->StepUntil([&] { return Find("ShopInactive") >= 0; }, 200));
    EXPECT_GE(engine::Time::time() - requested, 1.5f);
    // Components are off before the event.
    EXPECT_TRUE(InOrder({"Counter disabled", "Shelf disabled", "ShopInactive"}));
    EXPECT_EQ(Find("Transition disabled"), -1);     // not a unit
    EXPECT_FALSE(ShopObject("Counter")->activeSelf());

    ASSERT_TRUE(world->StepUntil([&] { return Find("LoadCompleted") >= 0; }, 400));
    float lasted = engine::Time::time() - requested;
    // The shown progress needs 1 / 0.5 = 2 seconds to reach 1, so a delay of 1.5 gives at least
    // 3.5 seconds however quickly the scene is read. The upper bound leaves six frames for the
    // hand-overs between steps.
    EXPECT_GE(lasted, 3.5f);
    EXPECT_LT(lasted, 3.5f + 6 * world->dt());
    // The level wakes, then the job starts and the load completes in the same frame.
    EXPECT_TRUE(InOrder({"Level_Small enabled", "GrabberJobStarted", "LoadCompleted"}));
    int started = Find("GrabberJobStarted");
    int completed = Find("LoadCompleted");
    // Neighbouring indices prove that nothing is journalled between the two events, which the
    // order check alone would let through.
    EXPECT_EQ(started + 1, completed);
    EXPECT_EQ(Journal()[started].frame, Journal()[completed].frame);
    // The level is loaded beside the shop and does not take over as the active scene.
    EXPECT_EQ(world->world().GetSystem<engine::SceneManager>().GetActiveScene()->name(), "Shop_Small");
    EXPECT_FALSE(manager.isSequenceRunning());

    // The shown value climbs by at most 0.5 a second, is held at 1 and activates there.
    ASSERT_FALSE(progress.empty());
    // Starts at 1 because each sample is compared with the one before it. The small tolerance on
    // the climb absorbs float rounding.
    for (size_t i = 1; i < progress.size(); ++i) {
        EXPECT_LE(progress[i] - progress[i - 1], 0.5f * world->dt() + 1e-5f) << i;
        EXPECT_GE(progress[i], progress[i - 1]) << i;
        EXPECT_LE(progress[i], 1.0f) << i;
    }
    EXPECT_NEAR(progress.back(), 1.0f, 1e-6f);
}

TEST_F(ContinuityTest, TheReturnShowsTheShopAndRaisesItsEventsInOneFrame) {
    Manager& manager = MakeManager(0.5f);
    OpenShop();
    manager.LoadSceneAdditive("Level_Small");
    ASSERT_TRUE(world->StepUntil([&] { return Find("LoadCompleted") >= 0; }, 400));
    // Without this clear the wait after the unload would find the first trip's LoadCompleted and
    // return before a single frame had run, and the index 0 expected for LoadStarted(false) would
    // belong to an older entry.
    Journal().clear();
    progress.clear();

    manager.UnloadScene("Level_Small");
    EXPECT_EQ(Find("LoadStarted(false)"), 0);
    ASSERT_TRUE(world->StepUntil([&] { return Find("LoadCompleted") >= 0; }, 400));
    EXPECT_FALSE(SceneLoaded("Level_Small"));
    ASSERT_TRUE(InOrder({"Level_Small disabled", "Counter enabled", "Shelf enabled", "ShopActive", "ShopOpen",
                         "GrabberJobEnded", "LoadCompleted"}));
    int shown = Find("Counter enabled");
    // Everything from the first unit shown to the completion shares one frame, so no frame is
    // drawn with the shop only partly back.
    EXPECT_EQ(Journal()[shown].frame, Journal()[Find("LoadCompleted")].frame);
    EXPECT_TRUE(ShopObject("Counter")->activeSelf());
    EXPECT_FALSE(progress.empty());  // an unload reports progress too, but never waits for it
}

TEST_F(ContinuityTest, ARetryUnloadsTheLevelAndLoadsItAgain) {
    Manager& manager = MakeManager(0.5f);
    OpenShop();
    manager.LoadSceneAdditive("Level_Small");
    ASSERT_TRUE(world->StepUntil([&] { return Find("LoadCompleted") >= 0; }, 400));
    Journal().clear();

    // Asking for a level that is already loaded is accepted as a retry, unlike LoadShop, which
    // refuses a shop that is already loaded.
    manager.LoadSceneAdditive("Level_Small");
    ASSERT_TRUE(world->StepUntil([&] { return Find("LoadCompleted") >= 0; }, 400));
    EXPECT_TRUE(InOrder({"Level_Small disabled", "ShopInactive", "Level_Small enabled"}));
    // The journal was cleared after the first load, so these counts cover the retry alone: one
    // hide and one job start, not one for the unload and another for the load.
    EXPECT_EQ(Count("ShopInactive"), 1);
    EXPECT_EQ(Count("GrabberJobStarted"), 1);
    EXPECT_TRUE(SceneLoaded("Level_Small"));
    EXPECT_EQ(world->world().GetSystem<engine::SceneManager>().sceneCount(), 2);  // the shop and one copy of the level
}

TEST_F(ContinuityTest, AnEmptyNameMeansTheTestScene) {
    Manager& manager = MakeManager(0.1f);
    OpenShop();
    manager.LoadSceneAdditive("");
    ASSERT_TRUE(world->StepUntil([&] { return Find("LoadCompleted") >= 0; }, 400));
    EXPECT_TRUE(SceneLoaded("Level_Test"));
    Journal().clear();
    manager.UnloadScene("");
    ASSERT_TRUE(world->StepUntil([&] { return Find("LoadCompleted") >= 0; }, 400));
    EXPECT_FALSE(SceneLoaded("Level_Test"));
}

TEST_F(ContinuityTest, ANameOutsideTheCatalogueIsRefusedBeforeTheShopIsTouched) {
    Manager& manager = MakeManager(0.1f);
    OpenShop();
    manager.LoadSceneAdditive("Level_Nowhere");
    // Far more frames than the 0.1 second delay needs at ordinary frame rates, so a sequence
    // started by mistake would have time to reach the journal.
    world->Step(200);
    EXPECT_TRUE(log().Contains(LogLevel::Warning,
                               "Failed to load Level_Nowhere because it is not in the scene catalogue. Aborting."));
    // Even LoadStarted is missing, so listeners never wait for a completion that would not come.
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(manager.isSequenceRunning());
    EXPECT_TRUE(ShopObject("Counter")->activeSelf());
}

TEST_F(ContinuityTest, UnloadingASceneThatIsNotLoadedWarnsAndDoesNothing) {
    Manager& manager = MakeManager(0.1f);
    OpenShop();
    manager.UnloadScene("Level_Small");
    world->Step(50);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Failed to unload Level_Small because it is not loaded. Aborting."));
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ContinuityTest, ALevelThatCannotBeReadBringsTheShopBack) {
    Manager& manager = MakeManager(0.1f);
    OpenShop();
    manager.LoadSceneAdditive("Level_Broken");  // in the catalogue, no file
    // LoadCompleted is raised after a failed read as well, so code waiting for the end of a load
    // is released either way.
    ASSERT_TRUE(world->StepUntil([&] { return Find("LoadCompleted") >= 0; }, 400));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Failed to load Level_Broken. The shop is shown again."));
    EXPECT_TRUE(InOrder({"ShopInactive", "Counter enabled", "ShopActive", "ShopOpen"}));
    EXPECT_EQ(Find("GrabberJobStarted"), -1);
    EXPECT_TRUE(ShopObject("Counter")->activeSelf());
}

TEST_F(ContinuityTest, EveryRunningTweenIsKilledWithoutCompleting) {
    Manager& manager = MakeManager(0.1f);
    OpenShop();
    bool completed = false;
    engine::Tweens::DelayedCall(0.5f, [&] { completed = true; });
    manager.LoadSceneAdditive("Level_Small");
    EXPECT_TRUE(log().Contains("Killed tweens: 1"));
    // Steps past the 0.5 seconds at which the call was due, so the flag would be set by now if the
    // tween had survived or been completed by the kill.
    world->StepSeconds(1.0f);
    EXPECT_FALSE(completed);
}

TEST_F(ContinuityTest, LoadShopTakesTheLastEntryForAnIndexPastTheList) {
    Manager& manager = MakeManager();
    OpenShop();
    manager.LoadShop(0);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Failed to load Shop_Small because it is already loaded. Aborting."));
    // The second warning is the evidence here: -3 is clamped to entry 0, which is the shop already
    // open, so it is refused just as index 0 was.
    manager.LoadShop(-3);  // a negative index is the first entry, not a read before the list
    EXPECT_EQ(log().Count(LogLevel::Warning), 2);
    manager.LoadShop(7);
    ASSERT_TRUE(world->StepUntil([&] { return SceneLoaded("Shop_Other"); }, 20));
    EXPECT_FALSE(SceneLoaded("Shop_Small"));  // a plain load replaces the scenes
    for (const char* what : {"LoadStarted(true)", "ShopInactive", "ShopActive", "LoadCompleted"})
        EXPECT_EQ(Count(what), 0) << what;  // and announces nothing
    // The new scene's unit joins the list in its first frame, so one more step is needed before
    // the list is read.
    world->Step();
    ASSERT_EQ(manager.units().size(), 1u);  // the old shop's units left with it
    EXPECT_EQ(manager.units()[0]->gameObject().name, "OtherCounter");
}

TEST_F(ContinuityTest, AnEmptyLevelListCannotLoadTheShop) {
    Manager& manager = MakeManager();
    settings->levels.clear();
    manager.LoadShop(0);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "lists no shop scene in its levels"));
}

TEST_F(ContinuityTest, UnitsJoinOnceAndLeaveAtTheirDestruction) {
    Manager& manager = MakeManager();
    OpenShop();
    ASSERT_EQ(manager.units().size(), 2u);  // HiddenAtStart never had a first frame
    ContinuityUnit* counter = ShopObject("Counter")->GetComponent<ContinuityUnit>();
    manager.AddToList(counter);
    EXPECT_EQ(manager.units().size(), 2u);
    ContinuityUnit* hidden = ShopObject("HiddenAtStart")->GetComponent<ContinuityUnit>();
    manager.RemoveFromList(hidden);  // not listed: nothing happens
    EXPECT_EQ(manager.units().size(), 2u);

    manager.DestroyAllObjectsToDisable();
    // The list is read after a step, once the destroyed components have gone and taken themselves
    // off it.
    world->Step();
    EXPECT_TRUE(manager.units().empty());
    ASSERT_NE(ShopObject("Counter"), nullptr);  // the objects stay
    EXPECT_EQ(ShopObject("Counter")->GetComponent<ContinuityUnit>(), nullptr);
}

TEST_F(ContinuityTest, AUnitRunsItsEventsAroundHidingAndShowing) {
    MakeManager();
    OpenShop();
    auto* unit = ShopObject("Counter")->GetComponent<ContinuityUnit>();
    std::vector<bool> activeWhenCalled;
    // Each listener records whether the object is active at the moment of the call. Two true
    // values mean that onDisable runs before the object is hidden and onEnable after it is shown.
    unit->onDisable.AddListener([&] { activeWhenCalled.push_back(unit->gameObject().activeSelf()); });
    unit->onEnable.AddListener([&] { activeWhenCalled.push_back(unit->gameObject().activeSelf()); });
    unit->DisableObject();
    unit->EnableObject();
    EXPECT_EQ(activeWhenCalled, (std::vector<bool>{true, true}));

    // An object on its way out still runs its event but is not shown again.
    unit->DisableObject();
    engine::Destroy(&unit->gameObject());
    // The second DisableObject has already added a third entry, so before is 3 and the last
    // EnableObject must bring it to 4. No step may come between Destroy and these lines, because
    // they still use the unit.
    int before = static_cast<int>(activeWhenCalled.size());
    unit->EnableObject();
    EXPECT_EQ(static_cast<int>(activeWhenCalled.size()), before + 1);
    EXPECT_FALSE(unit->gameObject().activeSelf());
}

TEST_F(ContinuityTest, TheVipFlagFollowsTheLastClickAndOutlivesTheTrip) {
    Manager& manager = MakeManager(0.1f);
    OpenShop();
    EXPECT_FALSE(manager.IsJobForVIP());
    Brackwell::Events::UIEvents::AcceptVIPJobClicked(nullptr);
    EXPECT_TRUE(manager.IsJobForVIP());
    manager.LoadSceneAdditive("Level_Small");
    ASSERT_TRUE(world->StepUntil([&] { return Find("LoadCompleted") >= 0; }, 400));
    manager.UnloadScene("Level_Small");
    // The journal is not cleared between the two trips, so the wait is for a second completion.
    // Find would be satisfied by the first one.
    ASSERT_TRUE(world->StepUntil([&] { return Count("LoadCompleted") == 2; }, 400));
    EXPECT_TRUE(manager.IsJobForVIP());
    Brackwell::Events::UIEvents::RefillButtonClicked(nullptr);
    EXPECT_FALSE(manager.IsJobForVIP());
}

TEST_F(ContinuityTest, TheTutorialIsRecognisedOnlyWhenItIsTheActiveScene) {
    Manager& manager = MakeManager(0.1f);
    OpenShop();
    manager.LoadSceneAdditive("Level_Tutorial");
    ASSERT_TRUE(world->StepUntil([&] { return Find("LoadCompleted") >= 0; }, 400));
    EXPECT_FALSE(manager.IsTutorialLevel());  // additive: the shop stays active
    // A plain load makes the tutorial the active scene, which is what the check looks at, not
    // merely whether the scene is loaded.
    world->LoadScene("Level_Tutorial");
    EXPECT_TRUE(manager.IsTutorialLevel());
}

TEST_F(ContinuityTest, AManagerMadeOnDemandUsesTheGamesLevelSettings) {
    // Instance creates the manager here without MakeManager, so no level settings have been
    // assigned. The load request below falls back to the game's own settings, and their delay of
    // 0.5 shows which ones were taken.
    Manager* manager = Manager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->testScene = "Level_Test";
    manager->LoadSceneAdditive("Level_Small");
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "No LevelSettings assigned: using Settings/Settings_Level"));
    ASSERT_NE(manager->LevelSettings(), nullptr);
    EXPECT_FLOAT_EQ(manager->LevelSettings()->delayFromLoadingScene, 0.5f);
    ASSERT_TRUE(world->StepUntil([&] { return Find("LoadCompleted") >= 0; }, 400));
    EXPECT_TRUE(SceneLoaded("Level_Small"));
}

}  // namespace
