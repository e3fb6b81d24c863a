/*
 * Checks ObjectPool's bookkeeping with small numbered items instead of engine objects. Counters
 * records how often the create, take, release and destroy steps run, and the tests compare those
 * figures with the pool's own active and inactive counts.
 */
#include "framework/utilities/ObjectPool.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A handle to a numbered item; an item numbered 0 reads as destroyed.
struct Item {
    std::shared_ptr<int> value;
    explicit operator bool() const { return value && *value > 0; }
    // Compares the shared pointers, so two items are equal only when they share the same int, not
    // when their numbers match.
    bool operator==(const Item&) const = default;
};

struct Counters {
    int created = 0, taken = 0, released = 0, destroyed = 0;
};

// The steps hold a reference to the counters, which must outlive the pool. Numbering starts at 1,
// so a new item never reads as destroyed.
Utilities::ObjectPool<Item> MakePool(Counters& c, int maxSize = 10000) {
    return Utilities::ObjectPool<Item>([&c] { return Item{std::make_shared<int>(++c.created)}; },
                                       [&c](Item&) { ++c.taken; }, [&c](Item&) { ++c.released; },
                                       [&c](Item&) { ++c.destroyed; }, true, 10, maxSize);
}

TEST(ObjectPool, HandsOutTheMostRecentlyReturnedItemFirst) {
    Counters c;
    auto pool = MakePool(c);
    Item a = pool.Get(), b = pool.Get(), d = pool.Get();
    EXPECT_EQ(c.created, 3);
    pool.Release(a);
    pool.Release(d);
    EXPECT_EQ(pool.CountActive(), 1);
    EXPECT_EQ(pool.CountInactive(), 2);
    // Held items are a then d, so d comes out first. In all, 3 + 2 + 2 takes give 7, and 3 + 2
    // creations give 5.
    EXPECT_EQ(pool.Get(), d);
    EXPECT_EQ(pool.Get(), a);
    pool.Get();
    pool.Get();  // two new items
    EXPECT_EQ(c.created, 5);
    EXPECT_EQ(c.taken, 7);
    EXPECT_EQ(c.released, 2);
}

TEST(ObjectPool, DropsItemsBeyondTheMaximumHeld) {
    Counters c;
    auto pool = MakePool(c, 2);
    std::vector<Item> items;
    for (int i = 0; i < 3; ++i) items.push_back(pool.Get());
    for (Item& i : items) pool.Release(i);
    // The first two returns fill the pool and the third is destroyed, which also removes it from
    // CountAll.
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(c.released, 3) << "the release step still runs on the dropped item";
    EXPECT_EQ(c.destroyed, 1);
    EXPECT_EQ(pool.CountAll(), 2);
}

TEST(ObjectPool, RefusesToTakeBackAnItemItAlreadyHolds) {
    testing_support::LogCapture log;
    Counters c;
    auto pool = MakePool(c);
    Item a = pool.Get();
    pool.Release(a);
    pool.Release(a);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(c.released, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("already been released"));
}

TEST(ObjectPool, SkipsHeldItemsThatWereDestroyedElsewhere) {
    Counters c;
    auto pool = MakePool(c);
    Item a = pool.Get();
    pool.Release(a);
    *a.value = 0;  // somebody else destroyed the held item (its parent went with a scene)
    // The dead item still counts as held until a Get comes across it, drops it and creates number
    // 2.
    EXPECT_EQ(pool.CountInactive(), 1);
    Item b = pool.Get();
    EXPECT_TRUE(b);
    EXPECT_FALSE(b == a);
    EXPECT_EQ(c.created, 2);
    EXPECT_EQ(pool.CountAll(), 1);
}

TEST(ObjectPool, ACreateStepThatMakesNothingHandsOutNothing) {
    int taken = 0;
    Utilities::ObjectPool<Item> pool([] { return Item{}; }, [&](Item&) { ++taken; });
    EXPECT_FALSE(pool.Get());
    // The take step is skipped for an empty item, and returning one is ignored too.
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(pool.CountAll(), 0);
    pool.Release(Item{});
    EXPECT_EQ(pool.CountInactive(), 0);
}

}  // namespace
