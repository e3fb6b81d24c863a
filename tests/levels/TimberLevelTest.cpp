/*
 * Plays a single trip of the claw through the on-screen controls. The fixture loads the timber
 * level and lets it run for a moment; the test then checks the placed logs and the order, carries
 * a load from the rack to the truck and asks whether it counted.
 */
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "framework/events/LevelEvents.h"
#include "levels/cargo/CargoGoalSelective.h"
#include "levels/cargo/MoneyProgressCounter.h"
#include "levels/game/CargoManager.h"
#include "tests/levels/LevelDriver.h"

#include <gtest/gtest.h>

using Brackwell::Events::LevelEvents;

namespace {

class TimberLevel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(720, 1280, 0.0f);
        tw.world().GetSystem<engine::InputSystem>();
        // A fatal failure here makes gtest skip the test body, so the claw is not steered in a
        // world without its scene.
        ASSERT_NE(tw.LoadScene("Level_Timber_01"), nullptr);
        tw.Step(3);
        driver.Wait(0.5f);
    }
    testing_support::TestWorld tw;
    levels_test::LevelDriver driver{tw};
};

TEST_F(TimberLevel, TheClawCarriesLogsToTheTruck) {
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
    auto* manager = engine::FindObjectOfType<CargoManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->TotalCount(), 16);  // the placed logs, no generator
    auto* order = engine::FindObjectOfType<CargoGoalSelective>();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->requiredAmount(), 8);
    EXPECT_EQ(order->requirementID(), "ID_Log_Birch");

    driver.SteerTo(-3.6f, 10.0f);
    driver.SteerTo(-3.6f, 5.0f);
    driver.TapGrab();
    driver.Wait(1.4f);
    driver.SteerTo(-3.6f, 10.0f);
    driver.SteerTo(4.6f, 9.0f);
    driver.TapGrab();
    driver.Wait(2.0f);
    auto* counter = engine::FindObjectOfType<MoneyProgressCounter>();
    ASSERT_NE(counter, nullptr);
    // How many logs one grab brings is left open: the test asks only for more than none.
    EXPECT_GT(counter->count(), 0);
    EXPECT_GT(manager->CompletionProgress(), 0.0f);
}

}  // namespace
