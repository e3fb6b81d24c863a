#include "engine/core/Application.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "framework/data/DataUtility.h"
#include "framework/events/CurrencyEvents.h"
#include "framework/data/ShopMachineSettings.h"
#include "tests/shop/scenes/PhoneDisplay.h"
#include "tests/shop/scenes/ShopSceneFixture.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

using namespace shop_tests;

namespace {

// Off-screen pictures of both shops at work, for the record: every machine
// bought, its crate at the drop point and its cycle running.
class ShopScreenshots : public ShopSceneFixture {
protected:
    void SetUp() override {
        display = shop_tests::OpenPhoneDisplay(tw->world());
    }
    std::unique_ptr<engine::Display> display;
};

}  // namespace

TEST_F(ShopScreenshots, BothShopsAtWork) {
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    const struct {
        const char* scene;
        std::vector<const char*> machines;
        const char* file;
    } shops[] = {{"Shop_01", {"Gravel", "Planks"}, "shop_01.png"}, {"Shop_02", {"Bricks", "Beams"}, "shop_02.png"}};
    for (const auto& shop : shops) {
        SCOPED_TRACE(shop.scene);
        for (const char* id : shop.machines) {
            auto settings = engine::Resources::Load<MachineSettings>(std::string("Settings/Shop/Machine_") + id);
            ASSERT_TRUE(settings);
            Save(*settings, MachineRecord(3, 0, 100));
        }
        OpenShop(shop.scene);
        std::vector<ShopMachineHandler*> machines = Machines();
        int stops = 0;
        for (ShopMachineHandler* m : machines) {
            ASSERT_TRUE(m->IsInitialized());
            RunWithCrate(*m, &stops);
        }
        ::Events::CurrencyEvents::AddMoney(1250);
        tw->StepSeconds(3.0f);  // a few products in each crate, more on their way

        const char* dir = std::getenv("CARGOSHOP_SCREENSHOT_DIR");
        std::string path =
            (std::filesystem::path(dir ? dir : std::filesystem::current_path().string()) / shop.file).string();
        EXPECT_TRUE(display->SaveScreenshot(path));
        std::cout << "shop screenshot: " << path << "\n";
        std::vector<uint8_t> px = display->ReadPixels();
        ASSERT_EQ(px.size(), 720u * 1280u * 4u);
        // The counter's dark panel at the top left, over the shop.
        size_t panel = (static_cast<size_t>(50) * 720 + 272) * 4;  // rows from the top
        EXPECT_LT(px[panel] + px[panel + 1] + px[panel + 2], 3 * 110) << "the money panel";
        tw.reset();
        tw = std::make_unique<testing_support::TestWorld>();
        tw->world().GetSystem<engine::RenderSystem>();
    }
}
