/*
 * Plays a loaded scene through the simulated on-screen controls and judges the result from the log
 * and from the objects left behind. NextCar reads the scene for an x to reach for, and Carry turns
 * that x into one full pick-up and drop, so a test is a run of such moves with its own drop point.
 * Ended watches the log so that a loop of moves can stop once the level is over.
 */
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "levels/game/Cargo.h"
#include "levels/transport/CargoCar.h"
#include "levels/transport/CargoSourceTrainCarriage.h"
#include "tests/levels/LevelDriver.h"

#include <gtest/gtest.h>

namespace {

// The car level, played through the on-screen controls with the bucket.
class CarLevel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(720, 1280, 0.0f);
        tw.world().GetSystem<engine::InputSystem>();
        ASSERT_NE(tw.LoadScene("Level_Cars_01"), nullptr);
        tw.Step(3);
        driver.Wait(1.0f);
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
    }
    bool Ended() { return tw.log().Contains("Level Ended"); }
    // Where the front car of the train stands: a player reaches for the one nearest the platform.
    float NextCar() {
        // -2 is the answer when no car qualifies. The found flag lets the first qualifying car
        // replace it even from further left: a lone car at -3.5 gives -3.5, not -2.
        float best = -2.0f;
        bool found = false;
        for (CargoCar* car : engine::FindObjectsOfType<CargoCar>()) {
            float x = car->transform().position().x;
            // A car past x 1 is already on the side where the tests set cars down (4.2 and 1.3),
            // so it must not be picked up again.
            if (car->GetComponent<Cargo>()->HasSucceeded() || x > 1.0f) continue;
            if (!found || x > best) best = x;
            found = true;
        }
        return best;
    }
    // Lifts the car at `pickX` and sets it down at `dropX`.
    void Carry(float pickX, float dropX) {
        driver.SteerTo(pickX, 10.0f);
        driver.SteerTo(pickX, 4.9f);
        driver.TapGrab();
        driver.Wait(1.4f);
        driver.SteerTo(pickX, 10.0f);
        driver.SteerTo(dropX, 8.0f);
        driver.Wait(1.0f);
        driver.TapGrab();
        driver.Wait(3.0f);
    }

    testing_support::TestWorld tw;
    levels_test::LevelDriver driver{tw};
};

TEST_F(CarLevel, CarsSetDownOnThePlatformDriveOffWithTheirPassengers) {
    auto* train = engine::FindObjectOfType<CargoSourceTrainCarriage>();
    ASSERT_NE(train, nullptr);
    auto cars = engine::FindObjectsOfType<CargoCar>();
    ASSERT_EQ(cars.size(), 5u);
    std::vector<engine::Ref<CargoCar>> all(cars.begin(), cars.end());
    float trainX = train->transform().position().x;
    for (int i = 0; i < 5 && !Ended(); ++i) Carry(NextCar(), 4.2f);
    driver.Wait(5.0f);
    EXPECT_TRUE(tw.log().Contains("Level Completed"));
    EXPECT_FALSE(tw.log().Contains("Level Failed"));
    // Twelve units over four steps is 3 per step; the fifth delivery leaves no car to bring
    // forward.
    EXPECT_NEAR(train->transform().position().x, trainX + 12.0f, 1e-3f);  // four steps for five cars
    for (auto& car : all) {
        ASSERT_TRUE(car);
        EXPECT_TRUE(car->GetComponent<Cargo>()->HasSucceeded());
        EXPECT_FALSE(car->gameObject().activeSelf());  // driven off
    }
}

TEST_F(CarLevel, ACarDroppedOnTheFloorBreaksAndTheLevelIsLost) {
    Carry(NextCar(), 1.3f);
    EXPECT_TRUE(tw.log().Contains("Level Failed"));
    EXPECT_FALSE(tw.log().Contains("Level Completed"));
    auto* wreck = engine::FindGameObject("Wreck");
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->activeInHierarchy());
}

}  // namespace
