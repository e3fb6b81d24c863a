/*
 * Renders the shop off screen with a VIP offer open, saves the picture and checks it by the
 * colours under the two buttons and by the card's fill. The display is opened on the test world
 * first, then the fixture opens the shop with one job and brings the VIP in until its card is up.
 * Pixels are read only after that, so they show the card part way through its countdown.
 */
#include "tests/shop/vip/VipFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/shop/scenes/PhoneDisplay.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

using namespace vip_tests;

namespace {

class VIPScreenshot : public VipFixture {
protected:
    void SetUp() override { display = shop_tests::OpenPhoneDisplay(tw->world()); }

    // The colour of the picture at the middle of a control on the overlay.
    static engine::Vector3 ColourAt(const std::vector<uint8_t>& px, const engine::Component& control) {
        auto* rect = dynamic_cast<engine::RectTransform*>(&control.transform());
        if (!rect) return {-1, -1, -1};
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const engine::Vector3 m = (corners[0] + corners[2]) * 0.5f;
        const int x = static_cast<int>(m.x);
        // World y runs up from the bottom edge and picture rows run down from the top: y 0 is row
        // 1279, y 1279 is row 0.
        const int row = 1279 - static_cast<int>(m.y);
        if (x < 0 || x >= 720 || row < 0 || row >= 1280) return {-1, -1, -1};
        // Four bytes a pixel, 720 pixels a row: x 10 in row 2 starts at (2 * 720 + 10) * 4 = 5800.
        const size_t i = (static_cast<size_t>(row) * 720 + static_cast<size_t>(x)) * 4;
        return {static_cast<float>(px[i]), static_cast<float>(px[i + 1]), static_cast<float>(px[i + 2])};
    }

    std::unique_ptr<engine::Display> display;
};

}  // namespace

TEST_F(VIPScreenshot, TheVIPAtItsPlaceWithItsOfferCardUp) {
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    OpenWithJobs(1, 20.0f);
    JobAt(0)->message = "My driveway needs gravel.\nCan you bring a load today?";
    JobAt(0)->amount = 2500;
    CustomerVIP* vip = CallVIP();
    ASSERT_NE(vip, nullptr);
    tw->StepSeconds(4.0f);  // a fifth of the countdown gone

    const char* dir = std::getenv("CARGOSHOP_SCREENSHOT_DIR");
    std::string path =
        (std::filesystem::path(dir ? dir : std::filesystem::current_path().string()) / "shop_01_vip_offer.png").string();
    EXPECT_TRUE(display->SaveScreenshot(path));
    std::cout << "VIP offer screenshot: " << path << "\n";
    std::vector<uint8_t> px = display->ReadPixels();
    // ColourAt checks its position against 720 x 1280, not against the buffer, so the size must
    // hold before it is called.
    ASSERT_EQ(px.size(), 720u * 1280u * 4u);
    const engine::Vector3 accept = ColourAt(px, *card->acceptButton);
    EXPECT_GT(accept.y, accept.x + 40) << "the green accept button is on screen";
    const engine::Vector3 skip = ColourAt(px, *card->skipButton);
    EXPECT_NEAR(skip.x, skip.z, 30) << "the grey skip button beside it";
    // 4 s of 20 s leaves 0.8. The tolerance of 0.02 is 0.4 s, more than the 0.3 s CallVIP steps
    // once the card shows.
    EXPECT_NEAR(card->fill->fillAmount(), 0.8f, 0.02f);
}
