// The levels whose goal is a hopper over carriers that take the cargo away
// (trucks queueing on a road, a row of containers behind a gate), played as
// a first-time player would, over several seeds: the pile stays in its tray
// until touched, a steady player wins in a handful of scoops, and one who
// opens the bucket over the bare floor loses.
#include "tests/levels/playtest/TrayScoop.h"

#include <gtest/gtest.h>

using levels_test::LevelPlaytest;
using levels_test::ScoopFromTray;

namespace {

constexpr float kHopperX = 4.1f;

const char* const kLevels[] = {"Level_Truck_01", "Level_Containers_01"};

class ContainerPlaytest : public ::testing::TestWithParam<std::tuple<int, uint64_t>> {
protected:
    const char* scene() const { return kLevels[std::get<0>(GetParam())]; }
    uint64_t seed() const { return std::get<1>(GetParam()); }
    testing_support::TestWorld tw;
};

TEST_P(ContainerPlaytest, UntouchedThePileStaysThenASteadyPlayerWinsInAHandfulOfScoops) {
    LevelPlaytest play(tw, scene(), seed());
    ASSERT_TRUE(play.Load());
    EXPECT_EQ(play.ProgressUntouched(6.0f), 0.0f);  // the carriers are in place by now
    EXPECT_EQ(play.DeliveredUntouched() + play.WastedUntouched(), 0);
    // A carrier that leaves full makes the next one wait: give it time.
    play.Play([&](int i) { ScoopFromTray(play, i, 4.0f, kHopperX, 2.5f); });
    play.Print("into the hopper");
    EXPECT_TRUE(play.Won());
    EXPECT_GE(play.Scoops(), 4);
    EXPECT_LE(play.Scoops(), 8);
}

TEST_P(ContainerPlaytest, ScoopsOpenedOverTheFloorLoseTheLevel) {
    LevelPlaytest play(tw, scene(), seed());
    ASSERT_TRUE(play.Load());
    play.ProgressUntouched(6.0f);
    play.Play([&](int i) { ScoopFromTray(play, i, 4.0f, levels_test::kFloorBetweenTrayAndGoals); });
    play.Print("over the floor");
    EXPECT_TRUE(play.Lost());
    EXPECT_FALSE(play.Won());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ContainerPlaytest,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kLevels))),
                                          testing::Values<uint64_t>(1, 2, 3)),
                         [](const auto& info) {
                             return std::string(kLevels[std::get<0>(info.param)]) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
