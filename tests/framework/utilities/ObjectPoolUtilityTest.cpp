/*
 * Checks ObjectPoolUtility, which pools copies of a template, together with the ObjectPoolItem on
 * each copy that gives it back. An item leaves through Pool()->Get() active and returns through
 * its own Release, or by being disabled when releaseOnDisable is set. SetInitialPoolCount fills
 * the pool ahead of use under a given parent. The tests also cover destroyed parents, a missing
 * template and a pool destroyed before its item.
 */
#include "framework/utilities/ObjectPoolUtility.h"

#include "engine/core/Objects.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using Utilities::ObjectPoolItem;
using Utilities::ObjectPoolUtility;

namespace {

class ObjectPoolUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& proto = world.Create("Debris");
        proto.transform().SetPosition({1.0f, 2.0f, 3.0f});
        prefab = &proto.AddComponent<ObjectPoolItem>();
        proto.SetActive(false);  // a template: never used itself
        pool = &world.Create("Pool").AddComponent<ObjectPoolUtility>();
        pool->prefab = prefab;
        parent = &world.Create("Parent").transform();
    }
    // Goes straight to the pool, so the result is an empty Ref when no copy can be made.
    engine::Ref<ObjectPoolItem> Take() { return pool->Pool()->Get(); }

    testing_support::TestWorld world;
    ObjectPoolItem* prefab = nullptr;
    ObjectPoolUtility* pool = nullptr;
    engine::Transform* parent = nullptr;
};

TEST_F(ObjectPoolUtilityTest, TakenItemsAreActiveCopiesOfTheTemplateAndReleaseDeactivatesThem) {
    // The other tests leave the template inactive; here it is active, and the copy must come out
    // active either way.
    prefab->gameObject().SetActive(true);
    engine::Ref<ObjectPoolItem> item = Take();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_TRUE(item->HasPool());
    EXPECT_EQ(item->transform().position(), (engine::Vector3{1.0f, 2.0f, 3.0f})) << "the template's own pose";
    EXPECT_EQ(item->transform().parent(), nullptr);
    item->Release();
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_TRUE(item->isReleased());
    // The component's own counts are read after a frame, while other tests ask Pool() directly
    // without one.
    world.Step();
    EXPECT_EQ(pool->inactiveCount(), 1);
    EXPECT_EQ(pool->activeCount(), 0);
    EXPECT_TRUE(Take() == item) << "held items come back first";
    EXPECT_FALSE(item->isReleased()) << "enabling clears the flag";
}

TEST_F(ObjectPoolUtilityTest, ASecondReleaseDoesNothingAndNeverReachesThePoolsCheck) {
    engine::Ref<ObjectPoolItem> item = Take();
    item->Release();
    // The item's released flag stops this call. Had it reached the pool, the pool's duplicate
    // check would have logged an error.
    item->Release();
    EXPECT_EQ(pool->Pool()->CountInactive(), 1);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(ObjectPoolUtilityTest, DisablingReturnsTheItemOnlyWhenAskedTo) {
    prefab->releaseOnDisable = true;
    engine::Ref<ObjectPoolItem> returning = Take();
    // Each copy takes the flag from the template when it is made, so this change affects the
    // second item and not the first.
    prefab->releaseOnDisable = false;
    engine::Ref<ObjectPoolItem> staying = Take();
    returning->gameObject().SetActive(false);
    staying->gameObject().SetActive(false);
    EXPECT_TRUE(returning->isReleased());
    EXPECT_FALSE(staying->isReleased());
    EXPECT_EQ(pool->Pool()->CountInactive(), 1);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0) << "the give-back's own deactivation is no second release";
}

TEST_F(ObjectPoolUtilityTest, WarmUpWithZeroTakesNothing) {
    pool->SetInitialPoolCount(parent, 0);
    EXPECT_EQ(pool->Pool()->CountAll(), 0);
}

TEST_F(ObjectPoolUtilityTest, WarmUpReusesHeldItemsAndHoldsThemAllUnderTheParent) {
    std::vector<engine::Ref<ObjectPoolItem>> first;
    for (int i = 0; i < 5; ++i) first.push_back(Take());
    for (auto& item : first) item->Release();
    // The number is a total, not an addition: 5 held items and a request for 8 end as 8, not 13.
    // The 5 were taken without a parent, so 8 children also shows that reused items are moved
    // under it.
    pool->SetInitialPoolCount(parent, 8);
    EXPECT_EQ(pool->Pool()->CountAll(), 8) << "5 reused and 3 new";
    EXPECT_EQ(pool->Pool()->CountInactive(), 8);
    EXPECT_EQ(parent->childCount(), 8);
    for (engine::Transform* child : parent->children()) EXPECT_FALSE(child->gameObject().activeSelf());
}

TEST_F(ObjectPoolUtilityTest, HeldItemsDestroyedWithTheirParentAreNotHandedOut) {
    pool->SetInitialPoolCount(parent, 2);
    engine::Destroy(&parent->gameObject());
    // Destroy takes effect with the frame, so the step is needed before the held items are really
    // gone.
    world.Step();
    engine::Ref<ObjectPoolItem> item = Take();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->gameObject().activeSelf());
    // The two dead items have dropped out of the count, leaving just the new one.
    EXPECT_EQ(pool->Pool()->CountAll(), 1);
}

TEST_F(ObjectPoolUtilityTest, APoolWithoutATemplateSaysSoAndHandsOutNothing) {
    pool->prefab.Reset();
    EXPECT_FALSE(Take());
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Prefab not found"));
    // With nothing to copy, the warm-up adds no children and leaves no empty entries in the pool.
    pool->SetInitialPoolCount(parent, 3);
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(pool->Pool()->CountAll(), 0);
}

TEST_F(ObjectPoolUtilityTest, ItemsOutliveTheirPoolSafely) {
    engine::Ref<ObjectPoolItem> item = Take();
    engine::Destroy(&pool->gameObject());
    world.Step();
    EXPECT_FALSE(item->HasPool());
    item->Release();  // only marks it
    EXPECT_TRUE(item->isReleased());
    // The item stays active because deactivating it is part of the return to the pool, which no
    // longer exists.
    EXPECT_TRUE(item->gameObject().activeSelf());
}

}  // namespace
