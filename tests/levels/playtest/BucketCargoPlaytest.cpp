// The bucket levels with breakable, edible and floating cargo, played as a
// first-time player would, over several seeds: the pile stays in its tray
// until touched, a steady player wins in a handful of scoops, and one who
// opens the bucket over the bare floor loses.
#include "tests/levels/playtest/TrayScoop.h"

#include <gtest/gtest.h>

using levels_test::LevelPlaytest;
using levels_test::ScoopFromTray;

namespace {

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

class BucketCargoPlaytest : public ::testing::TestWithParam<std::tuple<int, uint64_t>> {
protected:
    const Level& level() const { return kLevels[std::get<0>(GetParam())]; }
    uint64_t seed() const { return std::get<1>(GetParam()); }
    testing_support::TestWorld tw;
};

TEST_P(BucketCargoPlaytest, UntouchedThePileStaysInItsTrayThenASteadyPlayerWinsInAHandfulOfScoops) {
    LevelPlaytest play(tw, level().scene, seed());
    ASSERT_TRUE(play.Load());
    EXPECT_EQ(play.ProgressUntouched(6.0f), 0.0f);
    EXPECT_EQ(play.DeliveredUntouched() + play.WastedUntouched(), 0);
    play.Play([&](int i) { ScoopFromTray(play, i, level().pickY, level().binX); });
    play.Print("into the bin");
    EXPECT_TRUE(play.Won());
    EXPECT_GE(play.Scoops(), 4);
    EXPECT_LE(play.Scoops(), 8);
}

TEST_P(BucketCargoPlaytest, ScoopsOpenedOverTheFloorLoseTheLevel) {
    LevelPlaytest play(tw, level().scene, seed());
    ASSERT_TRUE(play.Load());
    play.ProgressUntouched(6.0f);
    play.Play([&](int i) { ScoopFromTray(play, i, level().pickY, levels_test::kFloorBetweenTrayAndGoals); });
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
