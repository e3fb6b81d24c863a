/*
 * Checks when and where SpawnerUtility makes copies of its template, and how StopSpawn and Clear
 * end the spawning. Copies become children of the spawner, so the tests follow progress by
 * stepping frames of 0.1 s and counting children. The fixture leaves the spawner inactive: a test
 * sets its options first, then activates it, and calls StartSpawn itself unless spawnOnStart is
 * set.
 */
#include "framework/utilities/SpawnerUtility.h"

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Utilities::SpawnerUtility;

namespace {

constexpr float kDt = 0.1f;

class SpawnerUtilityTest : public ::testing::Test {
protected:
    SpawnerUtilityTest() : world(kDt) {}
    void SetUp() override {
        prefab = &world.Create("Crate");
        prefab->SetActive(false);
        auto& go = world.Create("Spawner");
        go.SetActive(false);
        go.transform().SetPosition({10.0f, 0.0f, 0.0f});
        spawner = &go.AddComponent<SpawnerUtility>();
        spawner->prefab = prefab;
    }
    // Counts whatever is under the spawner, including objects a test placed there by hand.
    int Children() const { return spawner->transform().childCount(); }

    testing_support::TestWorld world;
    engine::GameObject* prefab = nullptr;
    SpawnerUtility* spawner = nullptr;
};

TEST_F(SpawnerUtilityTest, DefaultsMakeOneCopyAtTheFirstFrameThenEnd) {
    spawner->spawnOnStart = true;
    spawner->gameObject().SetActive(true);
    world.Step();
    ASSERT_EQ(Children(), 1);
    engine::Transform* copy = spawner->transform().GetChild(0);
    EXPECT_EQ(copy->position(), (engine::Vector3{10.0f, 0.0f, 0.0f}));
    // The limit is still 1 right after the copy and reaches 0 only once the wait after it is over.
    EXPECT_EQ(spawner->spawnLimit(), 1);
    world.Step(2);  // 0.2 s after the copy
    EXPECT_EQ(spawner->spawnLimit(), 0);
    world.Step(15);
    EXPECT_EQ(Children(), 1);
}

TEST_F(SpawnerUtilityTest, ContinuousBatchesFollowTheirTiming) {
    spawner->continuousSpawn = true;
    spawner->spawnCount = 3;
    spawner->gameObject().SetActive(true);
    spawner->StartSpawn();
    EXPECT_EQ(Children(), 1) << "the first copy is made during the call";
    // Copies at 0, 0.2 and 0.4 s; the next batch at 1.6 s.
    const struct {
        // Counted from the previous mark, so the checks fall after 1, 3, 5, 15, 17 and 19 frames.
        int frames;
        int copies;
    } marks[] = {{1, 1}, {2, 2}, {2, 3}, {10, 3}, {2, 4}, {2, 5}};
    int frame = 0;
    for (const auto& m : marks) {
        world.Step(m.frames);
        frame += m.frames;
        // Each check sits about 0.1 s away from a due copy, such as 1.5 s and 1.7 s around the one
        // at 1.6 s, so rounding in the summed time cannot change the count.
        EXPECT_EQ(Children(), m.copies) << "after " << frame << " frames";
    }
}

TEST_F(SpawnerUtilityTest, ZeroDelaysSpawnOneBatchAFrameWithoutHanging) {
    spawner->continuousSpawn = true;
    spawner->spawnCount = 2;
    spawner->inBetweenDelay = 0.0f;
    spawner->spawnDelay = 0.0f;
    spawner->gameObject().SetActive(true);
    spawner->StartSpawn();
    EXPECT_EQ(Children(), 1);
    world.Step(10);
    EXPECT_GT(Children(), 1);
    // One copy from the call plus at most one batch of 2 in each of 10 frames gives 21.
    EXPECT_LE(Children(), 21);
    spawner->StopSpawn();
    const int stopped = Children();
    world.Step(5);
    EXPECT_EQ(Children(), stopped);
}

TEST_F(SpawnerUtilityTest, RandomPositionsStayInsideTheLimits) {
    spawner->randomPosition = true;
    spawner->positionLimits = {1.0f, 0.0f, 2.0f};
    spawner->gameObject().SetActive(true);
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 p = spawner->GetRandomPosition();
        // The limits reach to both sides of the spawner at x = 10, so x lies between 9 and 11 and
        // z between -2 and 2; a zero limit leaves y unchanged.
        EXPECT_LE(std::abs(p.x - 10.0f), 1.0f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_LE(std::abs(p.z), 2.0f);
    }
}

TEST_F(SpawnerUtilityTest, ClearStopsAndDestroysEveryChildAlsoOnesPlacedByHand) {
    spawner->continuousSpawn = true;
    spawner->gameObject().SetActive(true);
    world.Create("ByHand", &spawner->transform());
    spawner->StartSpawn();
    EXPECT_EQ(Children(), 2);
    spawner->Clear();
    // The children are gone only after a frame has passed.
    world.Step();
    EXPECT_EQ(Children(), 0);
    // 2 s is longer than the 1.6 s from one batch to the next, so a spawn loop still running would
    // show up here.
    world.Step(20);
    EXPECT_EQ(Children(), 0);
}

TEST_F(SpawnerUtilityTest, WithoutATemplateItWarnsAndSpawnsNothing) {
    spawner->prefab.Reset();
    spawner->gameObject().SetActive(true);
    spawner->StartSpawn();
    world.Step(3);
    EXPECT_EQ(Children(), 0);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "No prefab"));
}

}  // namespace
