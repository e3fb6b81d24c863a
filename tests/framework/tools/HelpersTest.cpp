/*
 * Exercises three kinds of helper that work independently: shuffling a list in place, copying a
 * component's fields to another component, and wrapping a texture in a sprite. Shuffle draws from
 * engine::Random, so its tests seed that generator first to get the same result on each run. The
 * copier tests cover filling an existing component, refusing a mismatched one and adding a new one
 * to another object.
 */
#include "framework/core/DebugController.h"
#include "framework/tools/ComponentCopier.h"
#include "framework/tools/Gizmos.h"
#include "framework/tools/ShuffleList.h"
#include "framework/tools/TextureUtility.h"

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using Brackwell::Utilities::Debuggers::GizmoWireCube;
using Brackwell::Utilities::Debuggers::GizmoWireSphere;
using Brackwell::Utilities::Helpers::ComponentCopier;
using Brackwell::Utilities::Helpers::ShuffleList;
using Brackwell::Utilities::Visuals::TextureUtility;

TEST(ShuffleList, ShortListsStayAndLongerOnesArePermutationsRepeatableUnderASeed) {
    testing_support::TestWorld world;
    std::vector<int> empty;
    ShuffleList::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one{"only"};
    ShuffleList::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});

    std::vector<int> first{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, again = first;
    engine::Random::InitState(99);
    ShuffleList::Shuffle(first);
    // Seeding again restarts the random sequence, so the second list goes through the same swaps
    // as the first.
    engine::Random::InitState(99);
    ShuffleList::Shuffle(again);
    EXPECT_EQ(first, again);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A shuffle may by chance return the original order, but the fixed seed makes this check give
    // the same answer on every run.
    EXPECT_NE(first, sorted);
}

TEST(ShuffleList, EveryOrderOfThreeIsEquallyLikely) {
    // A swap with any element instead of a later one would favour some
    // orders by a quarter (4/27 against 5/27 of the draws).
    testing_support::TestWorld world;
    engine::Random::InitState(7);
    std::map<std::vector<int>, int> seen;
    const int draws = 27000;
    for (int i = 0; i < draws; ++i) {
        std::vector<int> list{0, 1, 2};
        ShuffleList::Shuffle(list);
        ++seen[list];
    }
    // All 3! = 6 orders must have an entry first, because an order that never came up would be
    // absent from the map and escape the loop below.
    ASSERT_EQ(seen.size(), 6u);
    // The expected count is 27000 / 6 = 4500 with a standard deviation of about 61, so 300 is
    // nearly five deviations. Biased shares of 4/27 and 5/27 would give 4000 and 5000, which are
    // 500 off and fail.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, draws / 6, 300);
}

TEST(ComponentCopier, CopiesWhatTheTypeItselfDescribesAndRefusesAnotherType) {
    testing_support::TestWorld world;
    auto& from = world.Create("From").AddComponent<GizmoWireSphere>();
    from.radiusMultiplier = 3.5f;
    from.color = {1, 0, 0, 1};
    auto& to = world.Create("To").AddComponent<GizmoWireSphere>();

    // A successful copy returns the target itself; a refused one returns null.
    EXPECT_EQ(ComponentCopier::GetCopyOf<GizmoWireSphere>(&to, &from), &to);
    EXPECT_EQ(to.radiusMultiplier, 3.5f);
    // The colour is the base class's own: not declared by the sphere.
    EXPECT_NE(to.color, from.color);

    auto& cube = world.Create("Cube").AddComponent<GizmoWireCube>();
    // Replaces the 3.5 copied above, so a stray write into `to` by the refused copies would show
    // at the end.
    to.radiusMultiplier = 1.0f;
    // The template argument names the sphere type, yet the target is really a cube. The objects'
    // actual types decide, not the type the caller asks for.
    EXPECT_EQ(ComponentCopier::GetCopyOf<GizmoWireSphere>(&cube, &from), nullptr);
    // Same static type, different run-time types.
    Brackwell::Utilities::Debuggers::Base::GizmoBase& asBase = from;
    EXPECT_EQ(ComponentCopier::GetCopyOf(static_cast<engine::Component*>(&cube), &asBase), nullptr);
    EXPECT_EQ(to.radiusMultiplier, 1.0f);
}

TEST(ComponentCopier, AddComponentMakesACopyOnAnotherObject) {
    testing_support::TestWorld world;
    auto& original = world.Create("Console").AddComponent<DebugController>();
    original.position = 120.0f;
    original.fontSize = 32;
    auto& other = world.Create("Elsewhere");
    DebugController* copy = ComponentCopier::AddComponent(other, original);
    ASSERT_NE(copy, nullptr);
    // The new component belongs to the object passed in, not to the owner of the original.
    EXPECT_EQ(&copy->gameObject(), &other);
    EXPECT_EQ(copy->position, 120.0f);
    EXPECT_EQ(copy->fontSize, 32);
}

TEST(TextureUtility, ASpriteOverTheWholeTexturePivotedAtItsCorner) {
    testing_support::TestWorld world;
    engine::Texture texture(64, 32);
    auto sprite = TextureUtility::ToSprite(&texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), &texture);
    EXPECT_EQ(sprite->rect().width, 64.0f);
    EXPECT_EQ(sprite->rect().height, 32.0f);
    EXPECT_EQ(sprite->rect().x, 0.0f);
    EXPECT_EQ(sprite->rect().y, 0.0f);
    EXPECT_EQ(sprite->pivot(), engine::Vector2(0.0f, 0.0f));
    // Compared with a tolerance because 0.01 has no exact binary form.
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 0.01f);
    // A null texture gives an empty result instead of being dereferenced.
    EXPECT_FALSE(TextureUtility::ToSprite(nullptr));
}
