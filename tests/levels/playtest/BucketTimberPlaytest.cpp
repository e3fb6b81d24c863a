// The bucket level (and the copy of it that trips use) and the timber level
// played as a first-time player would, over several seeds: nothing counts
// before the first touch, a steady player wins in a handful of scoops, and
// one who lets the loads go over the bare floor loses.
#include "levels/game/Cargo.h"
#include "tests/levels/playtest/LevelPlaytest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using levels_test::LevelPlaytest;

namespace {

// Where a player reaches in turn: the middle of the pile twice, then its
// sides, as what is left spreads out.
float Reach(float middle, float side, int scoop) {
    const float offsets[] = {0.0f, 0.0f, -1.0f, 1.0f};
    return middle + side * offsets[scoop % 4];
}

// Over the pick (aimed a little off, as a player's hand is), down to
// `pickY`, close, a moment for the head to take hold, up, over the drop, open.
void Scoop(LevelPlaytest& play, float pickX, float pickY, float dropX, float dropY) {
    auto& driver = play.Driver();
    pickX += play.Jitter(0.2f);
    driver.SteerTo(pickX, 10.0f);
    driver.SteerTo(pickX, pickY);
    driver.TapGrab();
    driver.Wait(1.4f);
    driver.SteerTo(pickX, 10.0f);
    driver.SteerTo(dropX + play.Jitter(0.3f), dropY);
    driver.TapGrab();
    driver.Wait(1.5f);
}

constexpr float kFloorX = 0.3f;  // bare floor between the pile and the goals

struct Level {
    const char* scene;
    std::function<void(LevelPlaytest&, int scoop, bool toFloor)> scoop;
};

// Down to the tray's floor, into the bin.
void BucketScoop(LevelPlaytest& p, int i, bool toFloor) {
    Scoop(p, Reach(-3.6f, 1.0f, i), 4.0f, toFloor ? kFloorX : 4.1f, 9.0f);
}

// The highest cargo still waiting within `halfWidth` of `x`, as (x, y);
// y is -1 when there is none.
engine::Vector2 TopOf(float x, float halfWidth) {
    engine::Vector2 top(x, -1.0f);
    for (Cargo* c : engine::FindObjectsOfType<Cargo>()) {
        engine::Vector3 p = c->transform().position();
        if (!c->HasSucceeded() && !c->IsWasted() && std::fabs(p.x - x) <= halfWidth && p.y >= 0.0f && p.y > top.y)
            top = {p.x, p.y};
    }
    return top;
}

// Timber: the claw lowered until its grip is at the top log of a stack, the
// birch stack and the oak stack in turn (the other when one is empty, then
// whatever is left on the rack), into the truck, the level's main goal; the
// bare floor lies between the rack and the order bin.
void TimberScoop(LevelPlaytest& p, int i, bool toFloor) {
    const float stacks[] = {-5.35f, -3.45f};
    engine::Vector2 pick(stacks[i % 2], TopOf(stacks[i % 2], 0.5f).y);
    if (pick.y < 0.0f) pick = {stacks[(i + 1) % 2], TopOf(stacks[(i + 1) % 2], 0.5f).y};
    if (pick.y < 0.0f) pick = TopOf(-4.4f, 1.9f);
    auto* grip = engine::FindGameObject("GravityField");
    float depth = p.Driver().Anchor()->position().y - grip->transform().position().y;
    Scoop(p, std::clamp(pick.x, -5.4f, -3.4f), std::max(pick.y, 0.5f) + depth, toFloor ? -1.1f : 4.35f, 9.5f);
}

const Level kLevels[] = {
    {"Level_Bucket_01", BucketScoop},
    {"Level_Test", BucketScoop},
    {"Level_Timber_01", TimberScoop},
};

class BucketTimberPlaytest : public ::testing::TestWithParam<std::tuple<int, uint64_t>> {
protected:
    const Level& level() const { return kLevels[std::get<0>(GetParam())]; }
    uint64_t seed() const { return std::get<1>(GetParam()); }
    testing_support::TestWorld tw;
};

TEST_P(BucketTimberPlaytest, UntouchedItWaitsThenASteadyPlayerWinsInAHandfulOfScoops) {
    LevelPlaytest play(tw, level().scene, seed());
    ASSERT_TRUE(play.Load());
    EXPECT_EQ(play.ProgressUntouched(6.0f), 0.0f);
    EXPECT_EQ(play.DeliveredUntouched() + play.WastedUntouched(), 0);
    play.Play([&](int i) { level().scoop(play, i, false); });
    play.Print("to the goals");
    EXPECT_TRUE(play.Won());
    EXPECT_GE(play.Scoops(), 4);
    EXPECT_LE(play.Scoops(), 8);
}

TEST_P(BucketTimberPlaytest, LoadsLetGoOverTheFloorLoseTheLevel) {
    LevelPlaytest play(tw, level().scene, seed());
    ASSERT_TRUE(play.Load());
    play.ProgressUntouched(6.0f);
    play.Play([&](int i) { level().scoop(play, i, true); });
    play.Print("over the floor");
    EXPECT_TRUE(play.Lost());
    EXPECT_FALSE(play.Won());
}

INSTANTIATE_TEST_SUITE_P(Seeds, BucketTimberPlaytest,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kLevels))),
                                          testing::Values<uint64_t>(1, 2, 3, 4, 5)),
                         [](const auto& info) {
                             return std::string(kLevels[std::get<0>(info.param)].scene) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
