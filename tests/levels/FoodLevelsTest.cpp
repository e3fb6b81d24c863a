/*
 * Plays whole levels through a driver that steers the grabber and taps the grab button, then looks
 * for the effects of the cargo in the scene. A test loads its level, lets it settle, and repeats
 * scoops until the log says the level has ended. The log also supplies the win and the absence of
 * warnings. The last group loads a level beside a small scene, plays a little and unloads it,
 * comparing object counts before and after.
 */
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "framework/data/DataManager.h"
#include "levels/cargo/CargoBreakable.h"
#include "levels/cargo/CargoPartEmitter.h"
#include "levels/game/Cargo.h"
#include "levels/world/AnimalController.h"
#include "levels/world/CargoBuoyancy.h"
#include "levels/world/CargoEdible.h"
#include "levels/world/RippleParticleEffects.h"
#include "levels/world/RippleShaderEffects.h"
#include "tests/levels/LevelDriver.h"

#include <gtest/gtest.h>

namespace {

// The bucket levels with breakable, edible and floating cargo, played
// through the on-screen controls.
class BucketCargoLevel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(720, 1280, 0.0f);
        tw.world().GetSystem<engine::InputSystem>();
    }
    // A fatal assertion here leaves only Load, not the calling test; the callers stop on their own
    // null check of an object from the level.
    void Load(const std::string& scene) {
        ASSERT_NE(tw.LoadScene(scene), nullptr);
        tw.Step(3);
        driver.Wait(0.5f);
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
    }
    bool Ended() { return tw.log().Contains("Level Ended"); }
    // One scoop: over the pile, down into it, close, up, over the bin, open.
    // The middle of the tray first, then its sides, as a player reaches for
    // what is left.
    void Scoop(float pickY, float dropX = 4.2f) {
        // The counter lives in the fixture, so the pattern carries on between calls: the middle
        // twice, then -4.6, then -2.6, then the middle again.
        const float pickX[] = {-3.6f, -3.6f, -4.6f, -2.6f};
        float x = pickX[_scoops++ % 4];
        driver.SteerTo(x, 10.0f);
        driver.SteerTo(x, pickY);
        driver.TapGrab();
        // The clamps need time to close round the load before it is lifted.
        driver.Wait(1.4f);
        driver.SteerTo(x, 10.0f);
        driver.SteerTo(dropX, 9.0f);
        driver.TapGrab();
        driver.Wait(1.5f);
    }
    void PlayUntilEnded(float pickY, const std::function<void()>& eachScoop = {}) {
        // At most 14 scoops, so a level that never ends fails the check below instead of looping
        // forever. An ended level must also have been completed, which rules out a loss.
        for (int i = 0; i < 14 && !Ended(); ++i) {
            Scoop(pickY);
            if (eachScoop) eachScoop();
        }
        EXPECT_TRUE(tw.log().Contains("Level Completed"));
    }

    testing_support::TestWorld tw;
    levels_test::LevelDriver driver{tw};
    int _scoops = 0;
};

TEST_F(BucketCargoLevel, CratesBurstInTheBin) {
    Load("Level_Breakable_01");
    auto* emitter = engine::FindObjectOfType<CargoPartEmitter>();
    ASSERT_NE(emitter, nullptr);
    PlayUntilEnded(4.0f);
    EXPECT_GT(emitter->emittedCount(), 0);
    driver.Wait(2.0f);
    int broken = 0;
    for (auto* crate : engine::FindObjectsOfType<Cargos::CargoBreakable>(true)) broken += crate->isBroken();
    EXPECT_GT(broken, 0);
}

TEST_F(BucketCargoLevel, TheCowWalksUpAndApplesAreEaten) {
    Load("Level_Animals_01");
    auto* cow = engine::FindObjectOfType<Animals::AnimalController>();
    ASSERT_NE(cow, nullptr);
    // Collected after each scoop, because apples eaten along the way may no longer be found at the
    // end. The same apple can be listed several times, so the total below is good only for telling
    // zero from more.
    std::vector<engine::Ref<CargoEdible>> apples;
    PlayUntilEnded(4.0f, [&] {
        for (auto* a : engine::FindObjectsOfType<CargoEdible>()) apples.emplace_back(a);
    });
    EXPECT_TRUE(cow->hasMoved());
    EXPECT_LT(cow->transform().position().x, 6.0f);
    driver.Wait(3.0f);
    int eaten = 0;
    for (auto& a : apples)
        if (a && a->isBeingEaten()) ++eaten;
    EXPECT_GT(eaten, 0);
}

TEST_F(BucketCargoLevel, DucksFloatInTheBowlAndRipple) {
    Load("Level_Water_01");
    auto* water = engine::FindObjectOfType<Effects::RippleParticleEffects>();
    ASSERT_NE(water, nullptr);
    driver.Wait(3.0f);
    int floating = 0;
    for (auto* duck : engine::FindObjectsOfType<CargoBuoyancy>()) floating += duck->IsUnderwater();
    EXPECT_GT(floating, 0);
    bool rippled = false;
    PlayUntilEnded(4.6f, [&] {
        // The ripple is sampled only between scoops and may have faded by the next one, so a
        // single amplitude above zero is kept.
        rippled = rippled || water->GetComponent<Effects::RippleShaderEffects>()->amplitude() > 0.0f;
    });
    EXPECT_TRUE(rippled);
}

class OverTheShop : public BucketCargoLevel, public testing::WithParamInterface<const char*> {};

TEST_P(OverTheShop, ALevelUnloadedAfterPlayLeavesNoObjectBehind) {
    auto& scenes = tw.world().GetSystem<engine::SceneManager>();
    // The shop scene is made active first, so the counter belongs to it and not to the level that
    // is unloaded.
    scenes.SetActiveScene(&scenes.CreateScene("Shop"));
    tw.Create("Counter");
    // The game's services outlive every level; the review handler asks the
    // data service for the progression, so it is there before the level.
    Brackwell::Manager::Data::DataManager::Instance();
    tw.Step();
    auto objects = [] { return engine::FindObjectsOfType<engine::Transform>(true).size(); };
    size_t before = objects();
    engine::Scene* level = tw.LoadScene(GetParam(), engine::LoadSceneMode::Additive);
    ASSERT_NE(level, nullptr);
    tw.Step(3);
    driver.Wait(4.0f);  // ripple holders, emitter pools and their parts are made by now
    Scoop(4.4f);
    driver.Wait(3.0f);
    // Without this, equal counts at the end would prove nothing, as the level might have added no
    // objects.
    EXPECT_GT(objects(), before);
    scenes.UnloadSceneAsync(level);
    // The unload is asynchronous and gets a few steps to finish before the count.
    tw.Step(3);
    EXPECT_EQ(objects(), before);
}

INSTANTIATE_TEST_SUITE_P(Levels, OverTheShop,
                         testing::Values("Level_Breakable_01", "Level_Animals_01", "Level_Water_01"));

}  // namespace
