/*
 * Checks the screen layout of the stock panels by turning everything into pixel boxes and
 * comparing them. Panels and the money counter give their rectangle corners, while machines give
 * the corners of their renderers' bounds projected through the main camera. Each shop is opened
 * with its machines low on stock, and its boxes are gathered only after the panels have settled.
 */
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shop/money/LevelCurrencyUI.h"
#include "tests/shop/ui/RefillRoadFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace shop_tests;

namespace {

// A rectangle on the screen, in pixels.
struct Box {
    // Starts inside out, so the first point added sets all four edges. A box that never got a
    // point overlaps nothing.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // Strict comparisons: boxes that only share an edge do not overlap.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    std::string Text() const {
        return "(" + std::to_string(int(x0)) + ", " + std::to_string(int(y0)) + ")-(" + std::to_string(int(x1)) + ", " +
               std::to_string(int(y1)) + ")";
    }
};

class StockPanelPlaceTest : public RefillRoadFixture {
protected:
    static void AddRect(Box& box, const engine::Component& c) {
        auto* rect = dynamic_cast<engine::RectTransform*>(&c.transform());
        // Leaves only this helper, not the test that called it; the test has to look at
        // HasFatalFailure afterwards.
        ASSERT_TRUE(rect) << c.gameObject().name;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        for (const auto& p : corners) box.Add(p.x, p.y);
    }
    // Everything drawn of a machine, belt included, as the camera sees it.
    static Box OnScreen(const ShopMachineHandler& machine) {
        Box box;
        const engine::Camera* camera = engine::Camera::main();
        for (auto* r : machine.gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::Bounds b = r->bounds();
            // The three bits of i pick maximum or minimum for x, y and z: i = 5 takes the maximum
            // x, minimum y and maximum z. All eight corners are needed because any of them may be
            // outermost on the screen. The box can be larger than the visible shape, which makes
            // the overlap check stricter.
            for (int i = 0; i < 8; ++i) {
                const engine::Vector3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                                             i & 4 ? b.max().z : b.min().z);
                const engine::Vector3 s = camera->WorldToScreenPoint(corner);
                box.Add(s.x, s.y);
            }
        }
        return box;
    }
};

// Both machines bought and low on stock, so each panel shows its bar and its
// REFILL button: on a phone held upright the two panels sit apart, inside
// the screen, clear of the money and of every machine, in both shops.
TEST_F(StockPanelPlaceTest, BothPanelsAreClearOfEachOtherTheMoneyAndTheMachines) {
    for (const auto& shop : kShops) {
        SCOPED_TRACE(shop.shop);
        NewGameWithMachines(shop, 100);
        OpenPastIntro(shop.shop);
        tw->StepSeconds(3.0f);  // the bars filled, the buttons up

        std::vector<Box> panels;
        for (const char* m : shop.machines) {
            auto* panel = PanelOf(SettingsOf(m).get());
            ASSERT_TRUE(panel) << m;
            ASSERT_TRUE(ButtonShown(*panel)) << m;
            // Bubble and button share one box, so a gap between them counts as part of the panel.
            Box box;
            AddRect(box, *panel->bubble);
            AddRect(box, *panel->refillButton);
            panels.push_back(box);
        }
        ASSERT_FALSE(HasFatalFailure());
        Box money;
        auto* counter = engine::FindObjectOfType<::UI::LevelCurrencyUI>();
        ASSERT_TRUE(counter);
        AddRect(money, *counter);

        // Relies on each shop listing at least two machines.
        EXPECT_FALSE(panels[0].Overlaps(panels[1])) << panels[0].Text() << " and " << panels[1].Text();
        for (const Box& panel : panels) {
            // The upright screen is 720 by 1280 pixels, and a panel may touch its edge.
            EXPECT_TRUE(panel.x0 >= 0 && panel.y0 >= 0 && panel.x1 <= 720 && panel.y1 <= 1280) << panel.Text();
            EXPECT_FALSE(panel.Overlaps(money)) << panel.Text() << " over the money " << money.Text();
            for (ShopMachineHandler* machine : Machines()) {
                // A hidden machine draws nothing, so it cannot be covered.
                if (!machine->gameObject().activeInHierarchy()) continue;
                const Box drawn = OnScreen(*machine);
                EXPECT_FALSE(panel.Overlaps(drawn))
                    << panel.Text() << " over " << machine->gameObject().name << " " << drawn.Text();
            }
        }
    }
}

}  // namespace
