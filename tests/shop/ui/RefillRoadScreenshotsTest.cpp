/*
 * Plays one refill round trip through the game's scenes with an off-screen display attached,
 * saving four pictures and checking a few pixels or widget values at each. The whole trip runs in
 * one world, so every step depends on the ones before it: low stock brings the button, the tap
 * closes the curtain, and the won level leads back.
 */
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/shop/scenes/PhoneDisplay.h"
#include "tests/shop/ui/RefillRoadFixture.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace shop_tests;

namespace {

using shop_tests::PixelAt;
using shop_tests::RectMiddle;

// Off-screen pictures of the refill road, for the record.
class RefillRoadScreenshots : public RefillRoadFixture {
protected:
    void SetUp() override {
        display = shop_tests::OpenPhoneDisplay(tw->world());
    }
    // Saves the frame as it stands now and returns its pixels, rows from the top.
    std::vector<uint8_t> Shoot(const char* file) {
        tw->Step();
        return shop_tests::SavePhoneFrame(*display, file, "refill road");
    }
    // Members go before the base destructor runs, so the display is closed while the world it was
    // opened on still exists.
    std::unique_ptr<engine::Display> display;
};

}  // namespace

TEST_F(RefillRoadScreenshots, LowStockCurtainAndTheTransitionBothWays) {
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    auto gravelSettings = engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_Gravel");
    ASSERT_TRUE(gravelSettings);
    // Saved before StartGame so that the shop loads with this stock.
    Save(*gravelSettings, MachineRecord(1, 0, 190));
    StartGame();
    ShopMachineHandler& gravel = Machine("Gravel");
    UI::Shop::ShopStocksUI* panel = PanelOf(gravelSettings.get());
    ASSERT_TRUE(panel);
    // Lets the panel's first slow fill end, as stock news that arrives during it is applied only
    // afterwards.
    tw->StepSeconds(2.5f);
    // 190 - 12 leaves 178 of 600, or 29.7 %, just under the refill share of 30.
    TakeProducts(gravel, 12);
    tw->StepSeconds(0.5f);
    ASSERT_TRUE(ButtonShown(*panel));
    std::vector<uint8_t> px = Shoot("refill_low_stock.png");
    const engine::Color button = PixelAt(px, RectMiddle(*panel->refillButton) - engine::Vector3(90.0f, 0.0f, 0.0f));
    EXPECT_GT(button.r, 0.8f) << "the orange refill button, left of its label";
    // White would pass the red check too; low blue is what tells orange apart.
    EXPECT_LT(button.b, 0.3f);

    UI::CurtainUI* curtain = Curtain();
    ASSERT_TRUE(curtain);
    TapOn(*panel->refillButton);
    tw->StepSeconds(0.6f);
    px = Shoot("refill_curtain_half.png");
    // Read after Shoot, which steps a frame, so the value belongs to the pictured frame.
    const float alpha = curtain->curtain()->color().a;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.8f);

    UI::SceneTransitionUI* transition = Transition();
    ASSERT_TRUE(transition);
    ASSERT_TRUE(tw->StepUntil([&] { return transition->canvasGroup()->alpha() >= 1.0f; }, 400));
    tw->StepSeconds(1.0f);  // the bar on its way
    px = Shoot("refill_transition_going.png");
    const engine::Color back = PixelAt(px, {360.0f, 1100.0f, 0.0f});
    EXPECT_LT(back.r + back.g + back.b, 0.5f) << "the screen covers the shop";
    const engine::Color truck = PixelAt(px, RectMiddle(*transition->animatedIcon->GetComponentInChildren<engine::Image>()));
    EXPECT_GT(truck.r, 0.8f) << "the orange truck";

    int completed = 0;
    // Added while the level is still loading, so the first count is the level's arrival.
    Shop::Managers::ShopContinuityManager::OnLoadCompleted.AddListener([&] { ++completed; });
    ASSERT_TRUE(tw->StepUntil([&] { return completed == 1; }, 400));
    WinLevel();
    Brackwell::UI::LevelEndUI* levelEnd = nullptr;
    // The condition also stores the screen it finds, for the tap below.
    ASSERT_TRUE(tw->StepUntil([&] { return (levelEnd = ShownLevelEnd()) != nullptr; }, 400));
    TapOn(*levelEnd->nextLevel);
    ASSERT_TRUE(tw->StepUntil([&] { return transition->canvasGroup()->alpha() >= 1.0f; }, 200));
    tw->StepSeconds(1.0f);
    px = Shoot("refill_transition_back.png");
    // A negative x scale mirrors the icon for the way back.
    EXPECT_LT(transition->animatedIcon->transform().localScale().x, 0.0f);
}
