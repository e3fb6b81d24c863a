/*
 * Checks how edible cargo disappears bite by bite, how an animal picks what to eat, and how an
 * animal walks its path. The Edibles fixture builds apples and a cow from bare components; physics
 * overlap between the two fills the cow's list, and time stepping drives its delays. The walk
 * tests use a world of their own and are started by a cargo success event. Timing matters
 * throughout: the steps are chosen to land between the moments when something changes.
 */
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenPathComponent.h"
#include "framework/events/CargoEvents.h"
#include "levels/game/Cargo.h"
#include "levels/world/AnimalAnimationHandler.h"
#include "levels/world/AnimalController.h"
#include "levels/world/AnimalEat.h"
#include "levels/world/CargoEdible.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>

namespace {

class Edibles : public ::testing::Test {
protected:
    // An apple at `at`: its intact mesh on its own object and `bites` bites below.
    CargoEdible& MakeApple(engine::Vector3 at, int bites = 3, bool withRenderers = true) {
        auto& go = tw.Create("Apple");
        // Built while inactive, so the collider, body and bites are in place before the cargo
        // components become active.
        go.SetActive(false);
        go.transform().SetPosition(at);
        if (withRenderers) {
            go.AddComponent<engine::MeshFilter>().primitive = "Sphere";
            go.AddComponent<engine::MeshRenderer>();
        }
        for (int i = 0; i < bites; ++i) {
            auto& bite = tw.Create("Bite", &go.transform());
            bite.AddComponent<engine::MeshFilter>().primitive = "Cube";
            bite.AddComponent<engine::MeshRenderer>();
        }
        go.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        go.AddComponent<Cargo>();
        auto& edible = go.AddComponent<CargoEdible>();
        go.SetActive(true);
        return edible;
    }
    Animals::AnimalEat& MakeAnimal(float eatDelay, float eatDuration) {
        auto& go = tw.Create("Cow");
        go.SetActive(false);
        // A trigger 6 wide and centred on the cow reaches 3 units to either side, so apples at x
        // 2, 0.5 and -1 are in reach and one at 10 is not.
        go.AddComponent<engine::BoxCollider>().SetSize({6, 2, 2});
        go.GetComponent<engine::BoxCollider>()->SetTrigger(true);
        go.AddComponent<engine::Rigidbody>().SetKinematic(true);
        go.AddComponent<Animals::AnimalAnimationHandler>();
        auto& eat = go.AddComponent<Animals::AnimalEat>();
        eat.eatDelay = eatDelay;
        eat.eatDuration = eatDuration;
        go.SetActive(true);
        return eat;
    }
    testing_support::TestWorld tw;
};

TEST_F(Edibles, AnAppleIsEatenBiteByBite) {
    auto& apple = MakeApple({0, 0, 0});
    tw.Step();
    // Index 0 is the intact mesh and 1 to 3 are the bites, which stay hidden until the apple is
    // consumed.
    auto parts = apple.Parts();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_TRUE(parts[0]->enabled());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(parts[i]->enabled());
    apple.Consume();
    tw.Step();
    EXPECT_FALSE(parts[0]->enabled());  // shown as its bites now
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(parts[i]->enabled());
    // The bites start to shrink 0.3, 0.6 and 0.9 s in, each gone 0.2 s later.
    struct Step {
        float at;
        std::array<bool, 3> gone;
    };
    // One step has already run since Consume, so the clock starts at one dt rather than zero. Each
    // round then steps only the difference to its target time.
    float elapsed = tw.dt();
    // The bites are gone at 0.5, 0.8 and 1.1 s, so the checks at 0.55, 0.85 and 1.15 fall 0.05 s
    // after each one, and 0.25 comes before the first starts to shrink.
    for (Step s : {Step{0.25f, {false, false, false}}, Step{0.55f, {true, false, false}},
                   Step{0.85f, {true, true, false}}, Step{1.15f, {true, true, true}}}) {
        tw.StepSeconds(s.at - elapsed);
        elapsed = s.at;
        SCOPED_TRACE(s.at);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(parts[i + 1]->transform().localScale().x == 0.0f, s.gone[i]) << "bite " << i;
        // Even with the last bite gone at 1.15 s the apple is still active; it is switched off
        // within the next 0.1 s.
        EXPECT_TRUE(apple.gameObject().activeSelf());
    }
    tw.StepSeconds(0.1f);
    EXPECT_FALSE(apple.gameObject().activeSelf());
    apple.Consume();  // eaten once only
}

// With neither an intact mesh nor bites there is nothing to shrink, so Consume must leave the
// apple active and not mark it as being eaten.
TEST_F(Edibles, AnEdibleWithoutRenderersIsNotEaten) {
    auto& apple = MakeApple({0, 0, 0}, 0, false);
    tw.Step();
    apple.Consume();
    tw.StepSeconds(1.0f);
    EXPECT_FALSE(apple.isBeingEaten());
    EXPECT_TRUE(apple.gameObject().activeSelf());
}

// Distances are 0.5, 1 and 2, while the creation order is far, near, middle, so the order of
// eating can't come from the list order. The checks fall at 0.1, 0.3, 0.8 and 1.8 s: before the
// 0.2 s delay ends, after the first apple is started, after the second, and long after a third
// would have been.
TEST_F(Edibles, AnAnimalEatsTheNearestFirstAndLeavesTheLast) {
    auto& cow = MakeAnimal(0.2f, 0.5f);
    auto& far = MakeApple({2.0f, 0, 0});
    auto& near = MakeApple({0.5f, 0, 0});
    auto& middle = MakeApple({-1.0f, 0, 0});
    tw.StepSeconds(0.1f);
    EXPECT_TRUE(cow.isEating());
    EXPECT_EQ(cow.cargoEdibles.size(), 3u);
    EXPECT_EQ(cow.GetNearestCargo(), &near);
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(near.isBeingEaten());
    EXPECT_FALSE(middle.isBeingEaten());
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(middle.isBeingEaten());
    tw.StepSeconds(1.0f);
    EXPECT_FALSE(far.isBeingEaten());  // the last one stays in reach
    EXPECT_FALSE(cow.isEating());
    EXPECT_THAT(cow.cargoEdibles, testing::ElementsAre(engine::Ref<CargoEdible>(&far)));
}

TEST_F(Edibles, AnEdibleThatRollsOutOfReachIsNotEaten) {
    auto& cow = MakeAnimal(0.3f, 0.0f);
    auto& near = MakeApple({0.5f, 0, 0});
    auto& other = MakeApple({1.0f, 0, 0});
    tw.StepSeconds(0.1f);
    ASSERT_EQ(cow.cargoEdibles.size(), 2u);
    // Moved away at 0.1 s, inside the 0.3 s delay. That leaves one apple in reach, and the last
    // one is never eaten, so both must be untouched at 0.5 s.
    near.GetComponent<engine::Rigidbody>()->SetPosition({10, 0, 0});
    tw.StepSeconds(0.4f);
    EXPECT_FALSE(near.isBeingEaten());
    EXPECT_FALSE(other.isBeingEaten());  // alone in reach now
    EXPECT_FALSE(cow.isEating());
}

// The parameter is the number of waypoints on the path.
class Walks : public ::testing::TestWithParam<int> {};

TEST_P(Walks, TheFirstSuccessStartsTheWalkOnceAndOnePointIsNoWayToFace) {
    testing_support::TestWorld tw;
    auto& go = tw.Create("Cow");
    go.SetActive(false);
    auto& path = go.AddComponent<engine::TweenPathComponent>();
    path.waypoints = {{0, 0, 10}};
    if (GetParam() > 1) path.waypoints.push_back({10, 0, 0});
    go.AddComponent<Animals::AnimalAnimationHandler>();
    auto& walker = go.AddComponent<Animals::AnimalController>();
    walker.speed = 20.0f;
    go.SetActive(true);
    tw.Step();
    engine::Vector3 facing = go.transform().forward();
    // From the origin to the second waypoint is straight along x, hence 1. The direction from the
    // first waypoint to the second would give only about 0.71.
    if (GetParam() > 1) EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
    else EXPECT_NEAR(facing.z, 1.0f, 1e-4f);  // untouched
    CargoEvents::OnSucceeded.Raise(5);
    EXPECT_TRUE(walker.hasMoved());
    tw.StepSeconds(2.0f);
    engine::Vector3 end = go.transform().position();
    EXPECT_NEAR(glm::distance(end, path.waypoints.back()), 0.0f, 1e-3f);
    // The position is compared exactly, so even a tiny move from a second walk would fail.
    CargoEvents::OnSucceeded.Raise(5);  // no second walk
    tw.StepSeconds(1.0f);
    EXPECT_EQ(go.transform().position(), end);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
}

INSTANTIATE_TEST_SUITE_P(Animals, Walks, testing::Values(1, 2));

}  // namespace
