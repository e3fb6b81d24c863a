#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "framework/events/LevelEvents.h"
#include "framework/events/ShopEvents.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/LevelEndUI.h"
#include "levels/cargo/MoneyProgressCounter.h"
#include "levels/game/Cargo.h"
#include "tests/levels/LevelDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Brackwell::Events::LevelEvents;
using engine::LogLevel;

namespace {

class BucketLevel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(720, 1280, 0.0f);
        tw.world().GetSystem<engine::InputSystem>();
        reports = Events::ShopEvents::OnAddProductCount.AddListener([this](int n) { reported.push_back(n); });
        ASSERT_NE(tw.LoadScene("Level_Bucket_01"), nullptr);
        tw.Step(3);
        driver.Wait(0.5f);  // the machine opens itself
    }
    void TearDown() override {
        Events::ShopEvents::OnAddProductCount.RemoveListener(reports);
    }
    bool Ended() { return tw.log().Contains("Level Ended"); }
    // One scoop: over the pile, down into it, close, up, over the bin, open.
    void Scoop(float dropX) {
        driver.SteerTo(-3.6f, 10.0f);
        driver.SteerTo(-3.6f, 4.0f);
        driver.TapGrab();
        driver.Wait(1.4f);
        driver.SteerTo(-3.6f, 10.0f);
        driver.SteerTo(dropX, 9.0f);
        driver.TapGrab();
        driver.Wait(1.5f);
    }

    testing_support::TestWorld tw;
    levels_test::LevelDriver driver{tw};
    std::vector<int> reported;
    engine::Event<int>::ListenerId reports = 0;
};

TEST_F(BucketLevel, CarryingCargoIntoTheBinWinsTheLevel) {
    EXPECT_EQ(tw.log().Count(LogLevel::Warning), 0) << testing::PrintToString(tw.log().Texts(LogLevel::Warning));
    for (int i = 0; i < 12 && !Ended(); ++i) Scoop(4.2f);
    auto lines = tw.log().Texts();
    std::vector<std::string> lifecycle;
    for (auto& l : lines)
        if (l.rfind("[LevelEvents]", 0) == 0) lifecycle.push_back(l);
    EXPECT_THAT(lifecycle, testing::ElementsAre("[LevelEvents] <color=#FFFFFF>Level Loaded</color>",
                                                "[LevelEvents] <color=#00FF00>Level Started</color>",
                                                "[LevelEvents] <color=#00FFFF>Level Completed</color>",
                                                "[LevelEvents] <color=#FF00FF>Level Ended</color>"));
    driver.Wait(2.5f);
    // The success screen has faded in over the level.
    auto* success = engine::FindGameObject("LevelEnd_Success");
    ASSERT_NE(success, nullptr);
    auto* screen = success->GetComponentInChildren<Brackwell::UI::LevelEndUI>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->canvasGroup(), nullptr);
    EXPECT_GT(screen->canvasGroup()->alpha(), 0.9f);
    // The shop gets one product for each item that went into the bin: the
    // counter keeps those under its own parent (cargo delivered any other way
    // brings no product).
    auto* binned = engine::FindGameObject("Goal_Cargo_Parent");
    ASSERT_NE(binned, nullptr);
    int inTheBin = 0;
    for (engine::Transform* t : binned->transform().children()) inTheBin += t->GetComponent<Cargo>() ? 1 : 0;
    EXPECT_GT(inTheBin, 0);
    EXPECT_THAT(reported, testing::ElementsAre(inTheBin));
}

TEST_F(BucketLevel, DroppingCargoOnTheFloorLosesTheLevel) {
    driver.Wait(5.0f);  // past the floor's grace time
    // Everything dropped on the bare floor between the tray and the bin.
    for (int i = 0; i < 12 && !Ended(); ++i) Scoop(0.5f);
    EXPECT_TRUE(tw.log().Contains("Level Failed"));
    EXPECT_FALSE(tw.log().Contains("Level Completed"));
    driver.Wait(2.5f);
    EXPECT_TRUE(reported.empty());
}

}  // namespace
