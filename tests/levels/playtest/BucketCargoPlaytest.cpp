// The bucket levels with breakable, edible and floating cargo, played as a
// first-time player would, over several seeds: the pile stays in its tray
// until touched, a steady player wins, and one who opens the bucket over the
// bare floor loses. The bucket still takes most of a pile in its first two
// scoops here; the printed figures say how many it took.
#include "levels/game/Cargo.h"
#include "tests/levels/playtest/LevelPlaytest.h"

#include <gtest/gtest.h>

#include <algorithm>

using levels_test::LevelPlaytest;

namespace {

constexpr float kFloorX = 0.15f;  // between the tray and the bin: bare floor

// Where a player reaches next: the middle of what is left in the tray, as
// far as the bucket fits between the tray's walls.
float NextPick() {
    float sum = 0.0f;
    int count = 0;
    for (Cargo* c : engine::FindObjectsOfType<Cargo>()) {
        engine::Vector3 p = c->transform().position();
        if (c->HasSucceeded() || c->IsWasted() || p.x < -6.0f || p.x > -1.2f || p.y < 0.4f) continue;
        sum += p.x;
        ++count;
    }
    return count ? std::clamp(sum / count, -5.3f, -1.9f) : -3.6f;
}

struct Level {
    const char* scene;
    float pickY;  // how low the anchor goes into the pile
    float binX;   // the middle of the bin
};

const Level kLevels[] = {
    {"Level_Breakable_01", 4.0f, 3.75f},
    {"Level_Animals_01", 4.0f, 3.75f},
    {"Level_Water_01", 4.6f, 3.75f},
};

// One scoop: over the pile, down into it, close, up, over `dropX`, open.
void Scoop(LevelPlaytest& play, const Level& level, float dropX) {
    auto& driver = play.Driver();
    float x = NextPick() + play.Jitter(0.6f);
    driver.SteerTo(x, 10.0f);
    driver.SteerTo(x, level.pickY);
    driver.TapGrab();
    driver.Wait(1.4f);
    driver.SteerTo(x, 10.0f);
    driver.SteerTo(dropX + play.Jitter(0.3f), 9.0f);
    driver.TapGrab();
    driver.Wait(1.5f);
}

class BucketCargoPlaytest : public ::testing::TestWithParam<std::tuple<int, uint64_t>> {
protected:
    const Level& level() const { return kLevels[std::get<0>(GetParam())]; }
    uint64_t seed() const { return std::get<1>(GetParam()); }
    testing_support::TestWorld tw;
};

TEST_P(BucketCargoPlaytest, UntouchedThePileStaysInItsTrayThenASteadyPlayerWins) {
    LevelPlaytest play(tw, level().scene, seed());
    ASSERT_TRUE(play.Load());
    EXPECT_EQ(play.ProgressUntouched(6.0f), 0.0f);
    EXPECT_EQ(play.DeliveredUntouched() + play.WastedUntouched(), 0);
    play.Play([&](int) { Scoop(play, level(), level().binX); });
    play.Print("into the bin");
    EXPECT_TRUE(play.Won());
}

TEST_P(BucketCargoPlaytest, ScoopsOpenedOverTheFloorLoseTheLevel) {
    LevelPlaytest play(tw, level().scene, seed());
    ASSERT_TRUE(play.Load());
    play.ProgressUntouched(6.0f);
    play.Play([&](int) { Scoop(play, level(), kFloorX); });
    play.Print("over the floor");
    EXPECT_TRUE(play.Lost());
    EXPECT_FALSE(play.Won());
}

INSTANTIATE_TEST_SUITE_P(Seeds, BucketCargoPlaytest,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kLevels))),
                                          testing::Values<uint64_t>(1, 2, 3)),
                         [](const auto& info) {
                             return std::string(kLevels[std::get<0>(info.param)].scene) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
