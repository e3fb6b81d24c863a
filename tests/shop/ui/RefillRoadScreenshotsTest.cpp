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

// Off-screen pictures of the refill road, for the record.
class RefillRoadScreenshots : public RefillRoadFixture {
protected:
    void SetUp() override {
        display = shop_tests::OpenPhoneDisplay(tw->world());
    }
    // Saves the frame and returns its pixels, rows from the top.
    std::vector<uint8_t> Shoot(const char* file) {
        tw->Step();  // the frame as it stands now
        const char* dir = std::getenv("CARGOSHOP_SCREENSHOT_DIR");
        const std::string path =
            (std::filesystem::path(dir ? dir : std::filesystem::current_path().string()) / file).string();
        EXPECT_TRUE(display->SaveScreenshot(path));
        std::cout << "refill road screenshot: " << path << "\n";
        std::vector<uint8_t> px = display->ReadPixels();
        EXPECT_EQ(px.size(), 720u * 1280u * 4u);
        return px;
    }
    // The colour at a point of the screen (origin bottom-left, as input has it).
    static engine::Color At(const std::vector<uint8_t>& px, engine::Vector3 screen) {
        const size_t x = static_cast<size_t>(screen.x), row = 1279 - static_cast<size_t>(screen.y);
        const size_t i = (row * 720 + x) * 4;
        if (i + 2 >= px.size()) return {};
        return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, 1.0f};
    }
    static engine::Vector3 Middle(const engine::Component& c) {
        engine::Vector3 corners[4];
        dynamic_cast<engine::RectTransform&>(c.transform()).GetWorldCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
    std::unique_ptr<engine::Display> display;
};

}  // namespace

TEST_F(RefillRoadScreenshots, LowStockCurtainAndTheTransitionBothWays) {
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    auto gravelSettings = engine::Resources::Load<MachineSettings>("Settings/Shop/Machine_Gravel");
    ASSERT_TRUE(gravelSettings);
    Save(*gravelSettings, MachineRecord(1, 0, 190));
    StartGame();
    ShopMachineHandler& gravel = Machine("Gravel");
    UI::Shop::ShopStocksUI* panel = PanelOf(gravelSettings.get());
    ASSERT_TRUE(panel);
    tw->StepSeconds(2.5f);
    TakeProducts(gravel, 12);
    tw->StepSeconds(0.5f);
    ASSERT_TRUE(ButtonShown(*panel));
    std::vector<uint8_t> px = Shoot("refill_low_stock.png");
    const engine::Color button = At(px, Middle(*panel->refillButton) - engine::Vector3(90.0f, 0.0f, 0.0f));
    EXPECT_GT(button.r, 0.8f) << "the orange refill button, left of its label";
    EXPECT_LT(button.b, 0.3f);

    UI::CurtainUI* curtain = Curtain();
    ASSERT_TRUE(curtain);
    TapOn(*panel->refillButton);
    tw->StepSeconds(0.6f);
    px = Shoot("refill_curtain_half.png");
    const float alpha = curtain->curtain()->color().a;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.8f);

    UI::SceneTransitionUI* transition = Transition();
    ASSERT_TRUE(transition);
    ASSERT_TRUE(tw->StepUntil([&] { return transition->canvasGroup()->alpha() >= 1.0f; }, 400));
    tw->StepSeconds(1.0f);  // the bar on its way
    px = Shoot("refill_transition_going.png");
    const engine::Color back = At(px, {360.0f, 1100.0f, 0.0f});
    EXPECT_LT(back.r + back.g + back.b, 0.5f) << "the screen covers the shop";
    const engine::Color truck = At(px, Middle(*transition->animatedIcon->GetComponentInChildren<engine::Image>()));
    EXPECT_GT(truck.r, 0.8f) << "the orange truck";

    int completed = 0;
    Shop::Managers::ShopContinuityManager::OnLoadCompleted.AddListener([&] { ++completed; });
    ASSERT_TRUE(tw->StepUntil([&] { return completed == 1; }, 400));
    WinLevel();
    Brackwell::UI::LevelEndUI* levelEnd = nullptr;
    ASSERT_TRUE(tw->StepUntil([&] { return (levelEnd = ShownLevelEnd()) != nullptr; }, 400));
    TapOn(*levelEnd->nextLevel);
    ASSERT_TRUE(tw->StepUntil([&] { return transition->canvasGroup()->alpha() >= 1.0f; }, 200));
    tw->StepSeconds(1.0f);
    px = Shoot("refill_transition_back.png");
    EXPECT_LT(transition->animatedIcon->transform().localScale().x, 0.0f);
}
