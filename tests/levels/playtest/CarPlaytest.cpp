// The car level played as a first-time player would, over several seeds: the
// train waits with its cars, a steady player lifts one car a trip onto the
// platform and wins, and one who sets a car down on the bare floor loses.
#include "levels/game/Cargo.h"
#include "levels/transport/CargoCar.h"
#include "tests/levels/playtest/LevelPlaytest.h"

#include <gtest/gtest.h>

using levels_test::LevelPlaytest;

namespace {

constexpr float kPlatformX = 4.2f;
constexpr float kFloorX = 1.3f;  // between the train and the platform: bare floor

// The front car of the train: the one nearest the platform still to deliver.
bool NextCar(float& x) {
    bool found = false;
    for (CargoCar* car : engine::FindObjectsOfType<CargoCar>()) {
        float carX = car->transform().position().x;
        if (car->GetComponent<Cargo>()->HasSucceeded() || carX > 1.0f) continue;
        if (!found || carX > x) x = carX;
        found = true;
    }
    return found;
}

// Lifts the front car and sets it down over `dropX`; after the last one,
// watches it drive off.
void Carry(LevelPlaytest& play, float dropX) {
    auto& driver = play.Driver();
    float pickX = 0.0f;
    if (!NextCar(pickX)) return;
    pickX += play.Jitter(0.2f);
    driver.SteerTo(pickX, 10.0f);
    driver.SteerTo(pickX, 4.9f);
    driver.TapGrab();
    driver.Wait(1.4f);
    driver.SteerTo(pickX, 10.0f);
    driver.SteerTo(dropX + play.Jitter(0.3f), 8.0f);
    driver.Wait(1.0f);
    driver.TapGrab();
    driver.Wait(3.0f);
    for (int i = 0; i < 10 && !play.Ended() && !NextCar(pickX); ++i) driver.Wait(1.0f);
}

class CarPlaytest : public ::testing::TestWithParam<uint64_t> {
protected:
    testing_support::TestWorld tw;
};

TEST_P(CarPlaytest, UntouchedTheTrainWaitsThenASteadyPlayerWinsInAHandfulOfTrips) {
    LevelPlaytest play(tw, "Level_Cars_01", GetParam());
    ASSERT_TRUE(play.Load());
    EXPECT_EQ(play.ProgressUntouched(6.0f), 0.0f);
    EXPECT_EQ(play.DeliveredUntouched() + play.WastedUntouched(), 0);
    play.Play([&](int) { Carry(play, kPlatformX); });
    play.Print("onto the platform");
    EXPECT_TRUE(play.Won());
    EXPECT_GE(play.Scoops(), 4);
    EXPECT_LE(play.Scoops(), 8);
}

TEST_P(CarPlaytest, ACarSetDownOnTheFloorLosesTheLevel) {
    LevelPlaytest play(tw, "Level_Cars_01", GetParam());
    ASSERT_TRUE(play.Load());
    play.ProgressUntouched(6.0f);
    play.Play([&](int) { Carry(play, kFloorX); });
    play.Print("over the floor");
    EXPECT_TRUE(play.Lost());
    EXPECT_FALSE(play.Won());
}

INSTANTIATE_TEST_SUITE_P(Seeds, CarPlaytest, testing::Values<uint64_t>(1, 2, 3),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

}  // namespace
