// Level components placed outside a level root: the level's GameManager is a
// scene-bound lookup, so they find none and do without it.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "levels/cargo/CargoGenerator.h"
#include "levels/cargo/CargoGoalCrusher.h"
#include "levels/game/Cargo.h"
#include "levels/game/GameManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelRoot, AGoalOutsideALevelMakesNoGameManagerAndCountsNothing) {
    testing_support::TestWorld tw;
    auto& goal = tw.Create("Goal");
    goal.SetActive(false);
    auto& box = goal.AddComponent<engine::BoxCollider>();
    // With the goal at the origin and a height of 1, the item that starts at y = 2 is above the
    // box and falls into it.
    box.SetSize({4, 1, 4});
    // A trigger reports the item without stopping it, and the kinematic body below keeps the goal
    // itself from falling.
    box.SetTrigger(true);
    goal.AddComponent<engine::Rigidbody>().SetKinematic(true);
    goal.AddComponent<CargoGoalCrusher>();
    goal.SetActive(true);
    // A second component that works with a level, so that the single warning expected below covers
    // more than one kind of asker.
    tw.Create("Generator").AddComponent<CargoGenerator>();
    tw.Step(3);

    auto& item = tw.Create("Item");
    item.transform().SetPosition({0, 2, 0});
    item.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.4f));
    item.AddComponent<engine::Rigidbody>();
    auto& cargo = item.AddComponent<Cargo>();
    tw.Step(60);

    EXPECT_EQ(GameManager::Instance(), nullptr);
    // Looks through the scene without Instance(), to show that asking for the manager has not
    // created one.
    EXPECT_EQ(engine::FindObjectOfType<GameManager>(true), nullptr);
    EXPECT_TRUE(cargo.HasSucceeded()) << "the goal still takes the cargo, at no price";
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 1) << "one warning a game, however many ask";
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "No GameManager in the loaded scenes"));
}

}  // namespace
