/*
 * Checks how a level comes up, which root is in charge of it, and what remains when it goes away.
 * The tests build a root in code or load real scenes, then step single frames, because the order
 * of loaded, ready and started is counted in frames. Results are read from the log, from the flags
 * of LevelEvents and from GameManager::Instance().
 */
#include "engine/scene/SceneManager.h"
#include "tests/levels/LevelFixture.h"

#include <gmock/gmock.h>

using levels_test::LevelFixture;

namespace {

class StartUp : public LevelFixture {};

TEST_F(StartUp, LoadedAtTheFirstFrameStartedTwoFramesLaterAfterTheReadyListeners) {
    MakeLevel(10, {70, 90});
    std::vector<std::string> seen;
    // Records the frame and whether Started has already been raised. A plain "ready@3" therefore
    // proves both the timing and that the ready listeners run first.
    gm->OnReadyEvent.AddListener([&] {
        seen.push_back("ready@" + std::to_string(engine::Time::frameCount()) +
                       (Brackwell::Events::LevelEvents::hasStarted() ? "+started" : ""));
    });
    tw.Step();
    EXPECT_TRUE(tw.log().Contains("Level Loaded"));
    EXPECT_TRUE(tw.log().Contains("[CargoShop][GameManager] Initializing..."));
    tw.Step();
    EXPECT_TRUE(seen.empty());
    tw.Step();
    EXPECT_THAT(seen, ::testing::ElementsAre("ready@3"));
    EXPECT_TRUE(Brackwell::Events::LevelEvents::hasStarted());
    EXPECT_TRUE(tw.log().Contains("[CargoShop][GameManager] Initialized!"));
    EXPECT_EQ(GameManager::Instance(), gm);
}

// A level left without its Ended (replaced by the next scene, or unloaded)
// must not leave the next level's Loaded and Started ignored.
TEST_F(StartUp, TheNextLevelStartsAfterOneReplacedOrUnloadedBeforeItEnded) {
    for (bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replaced" : "unloaded");
        ASSERT_NE(tw.LoadScene("Level_Timber_01"), nullptr);
        // A level starts on its third frame, so fewer steps would leave nothing to clean up.
        tw.Step(3);
        ASSERT_TRUE(Brackwell::Events::LevelEvents::hasStarted());
        if (!replace) {
            auto& scenes = tw.world().GetSystem<engine::SceneManager>();
            scenes.UnloadSceneAsync(scenes.GetSceneByName("Level_Timber_01"));
            tw.Step(2);
            // Unloading must reset the state by itself, before another level is loaded.
            EXPECT_FALSE(Brackwell::Events::LevelEvents::hasStarted());
        }
        // Drops the first level's messages, which would otherwise satisfy the checks for the
        // second.
        tw.log().Clear();
        ASSERT_NE(tw.LoadScene("Level_Bucket_01"), nullptr);
        tw.Step(3);
        EXPECT_TRUE(tw.log().Contains("Level Loaded"));
        EXPECT_TRUE(tw.log().Contains("Level Started"));
        EXPECT_FALSE(tw.log().Contains("Level Ended"));
    }
}

TEST_F(StartUp, ASecondRootRemovesItselfWithItsCargoManager) {
    MakeLevel(10, {70, 90});
    auto& second = tw.Create("Second");
    second.SetActive(false);
    second.AddComponent<GameManager>();
    second.AddComponent<CargoManager>();
    // The second root is destroyed during the step, so a Ref, which turns false when its object is
    // gone, is tested in place of the plain reference.
    engine::Ref<engine::GameObject> ref(&second);
    second.SetActive(true);
    tw.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(GameManager::Instance()->CargoManager(), cm);
}

// A scene without a level root is no level: the lookup makes nothing (a
// made root would start a level's lifecycle there) and says so once a game.
TEST_F(StartUp, InstanceAnswersNoneWhenTheSceneHasNoLevelRoot) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<GameManager>(true), nullptr);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 1);
    EXPECT_FALSE(Brackwell::Events::LevelEvents::hasBeenLoaded());
}

TEST_F(StartUp, FirstOutcomeOfACargoWins) {
    MakeLevel(2, {50, 50});
    auto& item = tw.Create("Item");
    auto& cargo = item.AddComponent<Cargo>();
    tw.Step(3);
    cargo.OnSucceeded(5);
    cargo.OnWasted(true);  // ignored as an outcome, but it still shrinks away
    EXPECT_TRUE(cargo.HasSucceeded());
    EXPECT_FALSE(cargo.IsWasted());
    // Time for the shrinking to finish, which ends with the object switched off.
    tw.StepSeconds(1.2f);
    EXPECT_FALSE(item.activeSelf());
    // The test sets no layer, so this one comes from the Cargo component.
    EXPECT_EQ(item.layer(), engine::LayerMask::NameToLayer("Cargo"));
}

}  // namespace
