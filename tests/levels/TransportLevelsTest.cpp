#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "levels/transport/CargoGoalBlocker.h"
#include "levels/transport/FunnelController.h"
#include "levels/transport/TransportManager.h"
#include "tests/levels/LevelDriver.h"

#include <gtest/gtest.h>

namespace {

// The container levels, played through the on-screen controls with the bucket.
class ContainerLevel : public ::testing::Test {
protected:
    void Load(const std::string& scene) {
        engine::Screen::Set(720, 1280, 0.0f);
        tw.world().GetSystem<engine::InputSystem>();
        ASSERT_NE(tw.LoadScene(scene), nullptr);
        tw.Step(3);
        driver.Wait(0.5f);
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts());
    }
    bool Ended() { return tw.log().Contains("Level Ended"); }
    // One scoop from the pile into the hopper at x 4.1; the middle first, then the corners.
    void Scoop(int i) {
        const float pickX[] = {-3.6f, -3.6f, -4.9f, -2.3f};
        float x = pickX[i % 4];
        driver.SteerTo(x, 10.0f);
        driver.SteerTo(x, 4.0f);
        driver.TapGrab();
        driver.Wait(1.4f);
        driver.SteerTo(x, 10.0f);
        driver.SteerTo(4.1f, 9.5f);
        driver.TapGrab();
        driver.Wait(2.5f);
    }

    testing_support::TestWorld tw;
    levels_test::LevelDriver driver{tw};
};

TEST_F(ContainerLevel, FullTrucksDriveOffAndTheNextComesUpUntilTheLevelIsWon) {
    Load("Level_Truck_01");
    auto* transport = engine::FindObjectOfType<TransportManager>();
    ASSERT_NE(transport, nullptr);
    driver.Wait(6.0f);  // the trucks have come up the road
    EXPECT_EQ(transport->maxCount, 4);
    EXPECT_EQ(transport->Transporters().size(), 4u);
    for (int i = 0; i < 16 && !Ended(); ++i) Scoop(i);
    EXPECT_TRUE(tw.log().Contains("Level Completed"));
    EXPECT_GT(transport->transportedCount, 0);
}

TEST_F(ContainerLevel, FullContainersSlideOutAndTheLevelIsWon) {
    Load("Level_Containers_01");
    auto* gate = engine::FindObjectOfType<CargoGoalBlocker>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->containerCapacity(), 6);  // 32 items over 5 containers
    auto* row = engine::FindGameObject("Row");
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 16 && !Ended(); ++i) Scoop(i);
    EXPECT_TRUE(tw.log().Contains("Level Completed"));
    EXPECT_LT(row->transform().position().z, -3.0f);  // at least one full container went out
}

}  // namespace
