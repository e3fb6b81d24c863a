#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "shop/managers/ContinuityUnit.h"
#include "shop/ui/ShopIntroUI.h"
#include "shop/ui/WorkerTimerUI.h"
#include "tests/shop/characters/CharactersFixture.h"
#include "tests/shop/scenes/PhoneDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

using namespace characters_tests;

namespace {

class CharactersScreenshots : public CharactersFixture {
protected:
    void SetUp() override {
        display = shop_tests::OpenPhoneDisplay(tw->world());
    }

    // The brightness of the picture where a point of the world is drawn.
    int BrightnessAt(const std::vector<uint8_t>& px, const engine::Vector3& world) const {
        const int i = PixelAt(world);
        return i < 0 ? -1 : px[i] + px[i + 1] + px[i + 2];
    }
    // Red less blue: large on the warm floor, small on the grey gravel.
    int WarmthAt(const std::vector<uint8_t>& px, const engine::Vector3& world) const {
        const int i = PixelAt(world);
        return i < 0 ? 1000 : px[i] - px[i + 2];
    }
    int PixelAt(const engine::Vector3& world) const {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x);
        const int row = 1279 - static_cast<int>(s.y);  // the picture's rows run from the top
        if (x < 0 || x >= 720 || row < 0 || row >= 1280) return -1;
        return (row * 720 + x) * 4;
    }

    std::unique_ptr<engine::Display> display;
};

}  // namespace

TEST_F(CharactersScreenshots, CustomersOrderingAtTheDeskAndAWorkerCountingDown) {
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    OpenWithDesk("Shop_01");
    // The picture is of the floor: a new game's intro card, which would cover
    // it (and which keeps the shop closed, so only this test's customers come
    // in), is put away without opening the shop.
    for (auto* intro : engine::FindObjectsOfType<Shop::UI::ShopIntroUI>()) intro->gameObject().SetActive(false);
    std::vector<Customer*> customers;
    for (int i = 0; i < 3; ++i) {
        customers.push_back(&LetIn());
        tw->StepSeconds(0.5f);
    }
    ASSERT_TRUE(tw->StepUntil(
        [&] { return std::all_of(customers.begin(), customers.end(), [](Customer* c) { return c->HasArrived(); }); },
        1500));
    for (Customer* c : customers) c->PlaceOrder();

    engine::GameObject* proto = engine::Resources::LoadTemplate("shop/Worker");
    ASSERT_TRUE(proto);
    engine::Transform* spot = engine::FindObjectOfType<Shop::Machines::ShopMachineHandler>()->OperationPosition();
    ASSERT_TRUE(spot);
    engine::Transform* workers = nullptr;
    for (ContinuityUnit* unit : engine::FindObjectsOfType<ContinuityUnit>())
        if (unit->gameObject().name == "Workers") workers = &unit->transform();
    ASSERT_TRUE(workers) << "the shop keeps its workers inside a continuity unit";
    engine::GameObject& worker = engine::Instantiate(*proto, spot->position(), spot->rotation(), workers);
    tw->Step();
    WorkerTimerUI* timer = worker.GetComponentInChildren<WorkerTimerUI>();
    ASSERT_TRUE(timer);
    timer->Show(6.0f, nullptr);
    tw->StepSeconds(2.5f);

    const char* dir = std::getenv("CARGOSHOP_SCREENSHOT_DIR");
    std::string path =
        (std::filesystem::path(dir ? dir : std::filesystem::current_path().string()) / "shop_01_characters.png").string();
    EXPECT_TRUE(display->SaveScreenshot(path));
    std::cout << "characters screenshot: " << path << "\n";
    std::vector<uint8_t> px = display->ReadPixels();
    ASSERT_EQ(px.size(), 720u * 1280u * 4u);
    for (Customer* c : customers) {
        engine::Vector3 bubble = c->HUD()->transform().position();
        // The product's icon in the order bubble: grey gravel, neither the
        // warm floor behind nor a blank white square.
        EXPECT_LT(std::abs(WarmthAt(px, bubble)), 60) << "the gravel icon over each customer";
        EXPECT_LT(BrightnessAt(px, bubble), 3 * 230);
    }
    EXPECT_LT(timer->RemainingTime(), 6.0f);
    EXPECT_GT(timer->RemainingTime(), 2.0f);
}
