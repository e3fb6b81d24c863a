// The magnet levels played as a first-time player would, over several seeds:
// nothing moves before the first touch, a steady player wins in a handful of
// trips, and one who lets the loads go over the floor loses.
#include "levels/game/Cargo.h"
#include "levels/grabber/GrabberMachineMagnet.h"
#include "tests/levels/playtest/LevelPlaytest.h"

#include <gtest/gtest.h>

#include <algorithm>

using Grabber::GrabberMachineMagnet;
using levels_test::LevelPlaytest;

namespace {

constexpr float kTrayRight = -1.15f;  // the pile's tray ends at its right wall
constexpr float kFloorX = -6.0f;      // left of the pile's tray: bare floor

// Above the highest cargo of `kind` still lying on the pile or the shelf: where
// a player reaches next. Over the tray the face must clear its walls.
float NextPick(const std::string& kind) {
    float bestX = -3.6f, bestY = -1.0f;
    for (Cargo* c : engine::FindObjectsOfType<Cargo>()) {
        engine::Vector3 p = c->transform().position();
        if (c->HasSucceeded() || c->IsWasted() || c->CargoID() != kind || p.x > 1.1f || p.y < 0.0f) continue;
        if (p.y > bestY) {
            bestX = p.x;
            bestY = p.y;
        }
    }
    return bestX < kTrayRight ? std::clamp(bestX, -5.2f, -2.1f) : std::clamp(bestX, -0.6f, 0.6f);
}

// Down until the face hovers just over the pile, a moment for the pull to
// stick what it reaches, up, over `dropX`, and a moment for the swing to die
// down before the drop.
void Fetch(LevelPlaytest& play, float pickX, float dropX) {
    auto& driver = play.Driver();
    pickX += play.Jitter(0.3f);
    driver.SteerTo(pickX, 10.0f);
    driver.SteerTo(pickX, 5.0f);
    driver.Wait(1.6f);
    driver.SteerTo(pickX, 10.0f);
    driver.SteerTo(dropX + play.Jitter(0.3f), 9.5f);
    driver.Wait(1.5f);
}

// The on-off magnet: on over the pile, off over `dropX`, on again.
void OnOffTrip(LevelPlaytest& play, float dropX) {
    Fetch(play, NextPick("ID_Cargo_Steel"), dropX);
    play.Driver().TapGrab();
    play.Driver().Wait(1.0f);
    play.Driver().TapGrab();
}

// The sorter picks the kind its lamp shows; steel goes to its own bin, copper
// to the open one, and every drop flips the kind.
void SortTrip(LevelPlaytest& play, bool toFloor) {
    auto* magnet = engine::FindObjectOfType<GrabberMachineMagnet>();
    bool steel = magnet->state() == GrabberMachineMagnet::State::A;
    Fetch(play, NextPick(steel ? "ID_Cargo_Steel" : "ID_Cargo_Copper"), toFloor ? kFloorX : steel ? 5.05f : 2.3f);
    play.Driver().TapGrab();
    play.Driver().Wait(1.0f);
}

struct Level {
    const char* scene;
    std::function<void(LevelPlaytest&, bool toFloor)> trip;
};

const Level kLevels[] = {
    {"Level_Magnet_01", [](LevelPlaytest& play, bool toFloor) { OnOffTrip(play, toFloor ? kFloorX : 3.75f); }},
    {"Level_Magnet_02", SortTrip},
};

class MagnetPlaytest : public ::testing::TestWithParam<std::tuple<int, uint64_t>> {
protected:
    const Level& level() const { return kLevels[std::get<0>(GetParam())]; }
    uint64_t seed() const { return std::get<1>(GetParam()); }
    testing_support::TestWorld tw;
};

TEST_P(MagnetPlaytest, UntouchedItWaitsThenASteadyPlayerWinsInAHandfulOfTrips) {
    LevelPlaytest play(tw, level().scene, seed());
    ASSERT_TRUE(play.Load());
    EXPECT_EQ(play.ProgressUntouched(6.0f), 0.0f);
    EXPECT_EQ(play.DeliveredUntouched() + play.WastedUntouched(), 0);
    play.Play([&](int) { level().trip(play, false); });
    play.Print("to the goals");
    EXPECT_TRUE(play.Won());
    EXPECT_GE(play.Scoops(), 4);
    EXPECT_LE(play.Scoops(), 8);
}

TEST_P(MagnetPlaytest, LoadsLetGoOverTheFloorLoseTheLevel) {
    LevelPlaytest play(tw, level().scene, seed());
    ASSERT_TRUE(play.Load());
    play.ProgressUntouched(6.0f);
    play.Play([&](int) { level().trip(play, true); });
    play.Print("over the floor");
    EXPECT_TRUE(play.Lost());
    EXPECT_FALSE(play.Won());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MagnetPlaytest,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kLevels))),
                                          testing::Values<uint64_t>(1, 2, 3)),
                         [](const auto& info) {
                             return std::string(kLevels[std::get<0>(info.param)].scene) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
