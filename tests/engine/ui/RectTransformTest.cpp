/*
 * Checks rect transforms inside a live canvas: how sizes and positions follow the screen, the
 * scaler, a resized parent, instantiation and reparenting. Elements are placed in pixels from the
 * canvas's lower-left corner, and rect() is relative to the pivot while position() is in world
 * space, which equals screen pixels on the overlay canvas. A listener component counts size
 * notifications. Screen and scaler changes are applied by a world step, whereas edits to a
 * transform can be read back at once.
 */
#include "UiFixture.h"

#include "engine/core/Objects.h"
#include "engine/scene/Instantiate.h"

using namespace engine;
using ui_testing::UiTest;

namespace {

// Sits beside a rect transform and counts how often it is told of a new size; tests compare
// counts, since a missing and a doubled notice are both failures.
class SizeListener : public Behaviour {
public:
    int changes = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++changes; }
};

// Floats near 1920 are about 1.2e-4 apart, so the tolerance is 1e-3 to leave room for rounding at
// screen coordinates.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

TEST_F(UiTest, OverlayCanvasCoversTheScreenInPixels) {
    // The pivot is in the middle, so the rect starts at minus half the screen while the position
    // is the screen's centre.
    ExpectRect(canvasRect().rect(), -540, -960, 1080, 1920);
    EXPECT_EQ(canvasRect().position(), Vector3(540, 960, 0));
    GameObject& go = Element("Corner", {100, 50}, {20, 20});
    EXPECT_EQ(go.transform().position(), Vector3(100, 50, 0));
}

TEST_F(UiTest, ScalerAtPhoneAndTabletSizesKeepsPixelPositions) {
    auto& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.0f;
    GameObject& top = Element("TopRight", {0, 0}, {100, 100});
    auto& rt = static_cast<RectTransform&>(top.transform());
    // Anchors and pivot all in the upper right corner tie that corner of the element to the
    // canvas's corner, leaving the scale nothing to shift.
    rt.SetAnchorMin({1, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({1, 1});

    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // Match 0 scales by width and match 1 by height: 1536 x 2048 gives 2048 / 1920, and 1080 x
    // 2400 stays at 1 however tall it is.
    const Case cases[] = {{1080, 1920, 0, 1.0f}, {720, 1280, 0, 720.0f / 1080.0f}, {1536, 2048, 1, 2048.0f / 1920.0f},
                          {1080, 2400, 0, 1.0f}};
    for (const Case& c : cases) {
        Screen::Set(c.w, c.h, 300);
        scaler.matchWidthOrHeight = c.match;
        world.Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
        // The top-right element's corner sits on the screen's corner whatever the scale.
        Vector3 corners[4];
        rt.GetWorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right, so their difference is the size
        // on screen: 100 units at 720 / 1080 are about 66.7 pixels.
        EXPECT_NEAR(corners[2].x, c.w, 1e-2f);
        EXPECT_NEAR(corners[2].y, c.h, 1e-2f);
        EXPECT_NEAR(corners[2].x - corners[0].x, 100.0f * c.scale, 1e-2f);
    }
}

TEST_F(UiTest, ZeroSizedScreenAndDpiZeroDoNotBreakTheCanvas) {
    auto& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    // 0 / 1080 would scale everything to nothing; the scale falls back to 1 instead.
    Screen::Set(0, 0, 0);
    world.Step();
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    scaler.uiScaleMode = CanvasScaleMode::ConstantPhysicalSize;
    // The size is valid again, so the unknown dpi is the one thing left that could upset the
    // physical-size mode.
    Screen::Set(1080, 1920, 0);
    world.Step();
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(UiTest, StretchedChildFollowsAResizedParent) {
    GameObject& panel = Element("Panel", {540, 960}, {400, 300});
    GameObject& bar = world.Create("Bar", &panel.transform());
    auto& barRect = bar.AddComponent<RectTransform>();
    auto& listener = bar.AddComponent<SizeListener>();
    barRect.SetAnchorMin({0, 0});
    barRect.SetAnchorMax({1, 0});
    barRect.SetPivot({0.5f, 0});
    barRect.SetOffsetMin({10, 5});
    barRect.SetOffsetMax({-10, 35});
    // 400 wide less 10 on each side is 380, and the pivot at the bottom middle puts the left edge
    // at -190 and the lower edge at 0.
    ExpectRect(barRect.rect(), -190, 0, 380, 30);
    EXPECT_NEAR(barRect.position().x, 540, 1e-3f);
    EXPECT_NEAR(barRect.position().y, 960 - 150 + 5, 1e-3f);
    // The set-up above may already have notified, so later counts are taken relative to this one.
    int before = listener.changes;

    static_cast<RectTransform&>(panel.transform()).SetSizeDelta({800, 100});
    // The offsets are kept and the size is worked out anew: 800 - 20 = 780, with the height still
    // 30.
    ExpectRect(barRect.rect(), -390, 0, 780, 30);
    EXPECT_NEAR(barRect.position().y, 960 - 50 + 5, 1e-3f);
    EXPECT_EQ(barRect.offsetMin(), Vector2(10, 5));
    EXPECT_EQ(barRect.offsetMax(), Vector2(-10, 35));
    EXPECT_EQ(listener.changes, before + 1);

    // Moving the parent without resizing it moves the bar but does not notify.
    static_cast<RectTransform&>(panel.transform()).SetAnchoredPosition({100, 100});
    EXPECT_NEAR(barRect.position().x, 100, 1e-3f);
    EXPECT_EQ(listener.changes, before + 1);
}

TEST_F(UiTest, LocalPositionWritesAreReadBackAsAnchoredPosition) {
    GameObject& go = Element("Moved", {100, 100}, {50, 50});
    auto& rt = static_cast<RectTransform&>(go.transform());
    // Writes the world position; the anchored position is then derived from it, and the two agree
    // here because the anchors are at the canvas's origin and its scale is 1.
    rt.SetPosition({300, 400, 0});
    EXPECT_NEAR(rt.anchoredPosition().x, 300, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition().y, 400, 1e-3f);
    rt.SetLocalScale({2, 2, 1});  // scale keeps the place
    EXPECT_NEAR(rt.anchoredPosition().x, 300, 1e-3f);
}

TEST_F(UiTest, TemplateInstantiatedUnderARectTakesItsPlaceThere) {
    GameObject& slotA = Element("SlotA", {200, 200}, {300, 100});
    GameObject& slotB = Element("SlotB", {800, 1500}, {500, 200});
    GameObject& item = world.Create("Item", &slotA.transform());
    auto& itemRect = item.AddComponent<RectTransform>();
    itemRect.Stretch();
    itemRect.SetOffsetMin({5, 5});
    itemRect.SetOffsetMax({-5, -5});

    GameObject& copy = Instantiate(item, &slotB.transform());
    auto* copyRect = dynamic_cast<RectTransform*>(&copy.transform());
    // The copy must come with a RectTransform of its own; a plain transform would have no layout
    // to resolve.
    ASSERT_NE(copyRect, nullptr);
    // Anchors and offsets are carried over, not the finished size: slot B's 500 x 200 less 5 on
    // every side is 490 x 190.
    ExpectRect(copyRect->rect(), -245, -95, 490, 190);
    EXPECT_NEAR(copyRect->position().x, 800, 1e-3f);
    EXPECT_NEAR(copyRect->position().y, 1500, 1e-3f);

    // Reparenting that keeps the world pose keeps it on screen.
    itemRect.SetParent(&slotB.transform(), true);
    // Still at slot A's centre, although the parent is now slot B at (800, 1500).
    EXPECT_NEAR(itemRect.position().x, 200, 1e-3f);
    EXPECT_NEAR(itemRect.position().y, 200, 1e-3f);
}

TEST_F(UiTest, ScreenResizeNotifiesTheCanvasAndStretchedChildren) {
    auto& onCanvas = canvasObject->AddComponent<SizeListener>();
    GameObject& full = world.Create("Full", &canvasObject->transform());
    full.AddComponent<RectTransform>().Stretch();
    auto& onChild = full.AddComponent<SizeListener>();
    GameObject& fixed = Element("Fixed", {10, 10}, {10, 10});
    auto& onFixed = fixed.AddComponent<SizeListener>();
    // The counts below are compared with 1 and not with a baseline, so adding the listeners and
    // this first step must not notify.
    world.Step();
    Screen::Set(1920, 1080, 400);
    world.Step();
    EXPECT_EQ(onCanvas.changes, 1);
    EXPECT_EQ(onChild.changes, 1);
    // Its anchors meet in one point, so its size does not depend on the canvas.
    EXPECT_EQ(onFixed.changes, 0);
    EXPECT_EQ(static_cast<RectTransform&>(full.transform()).rect().size(), Vector2(1920, 1080));
    // A step with an unchanged screen must stay quiet.
    world.Step();
    EXPECT_EQ(onCanvas.changes, 1);
}

TEST_F(UiTest, TemplateInstantiatedAtAScreenPoint) {
    GameObject& popup = Element("Popup", {0, 0}, {120, 40});
    // The position is a world pose, which on this canvas means screen pixels; the size still comes
    // from the template.
    GameObject& copy = Instantiate(popup, Vector3(700, 300, 0), Quaternion(1, 0, 0, 0), &canvasObject->transform());
    auto& rt = static_cast<RectTransform&>(copy.transform());
    EXPECT_NEAR(rt.position().x, 700, 1e-3f);
    EXPECT_NEAR(rt.position().y, 300, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition().x, 700, 1e-3f);
    EXPECT_EQ(rt.sizeDelta(), Vector2(120, 40));
}
