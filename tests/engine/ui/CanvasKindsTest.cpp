// Routing, sorting, masks and text, each over an overlay canvas and over a
// world-space canvas seen by a raised perspective camera (the shop's bubbles).
#include "UiFixture.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes down every pointer callback it hears.
class Probe : public Behaviour, public PointerHandler {
public:
    std::vector<std::string> heard;
    bool takesPress() const override { return true; }
    bool takesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { heard.push_back("down"); }
    void OnPointerHeld(const PointerEventData&) override { heard.push_back("held"); }
    void OnPointerUp(const PointerEventData&) override { heard.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { heard.push_back("click"); }
    void OnBeginDrag(const PointerEventData&) override { heard.push_back("begin"); }
    void OnDrag(const PointerEventData&) override { heard.push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { heard.push_back("end"); }
};

}  // namespace

// The fixture's canvas, in points from its bottom-left within a 500 x 500
// area: on the screen's overlay, or 4 world units wide under a camera raised
// 4 units and looking down at it from 7 units back.
class CanvasKinds : public ui_testing::UiTest, public ::testing::WithParamInterface<RenderMode> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (GetParam() != RenderMode::WorldSpace) return;
        GameObject& cam = world.Create("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<Camera>();
        cam.transform().SetPosition({0, 4, -7});
        cam.transform().LookAt(Vector3(0.0f));
        canvas->renderMode = RenderMode::WorldSpace;
        PlaceInWorld(canvasRect());
    }

    static void PlaceInWorld(RectTransform& rt) {
        RectLayout l;
        l.anchorMin = l.anchorMax = {0.0f, 0.0f};
        l.sizeDelta = {500.0f, 500.0f};
        rt.SetLayout(l);
        rt.SetPosition(Vector3(0.0f));
        rt.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        rt.SetLocalScale(Vector3(0.008f));
    }

    // Another root canvas of the fixture's kind over the same area.
    GameObject& RootCanvas(const std::string& name, int order) {
        GameObject& go = world.Create(name);
        auto& rt = go.AddComponent<RectTransform>();
        auto& c = go.AddComponent<Canvas>();
        c.sortingOrder = order;
        if (camera) {
            c.renderMode = RenderMode::WorldSpace;
            PlaceInWorld(rt);
        }
        return go;
    }

    // Where a point of a canvas (from its rect's bottom-left) is on screen.
    Vector2 ScreenOf(Vector2 point, RectTransform* on = nullptr) const {
        const RectTransform& rt = on ? *on : const_cast<CanvasKinds*>(this)->canvasRect();
        Rect r = rt.rect();
        Vector3 w = rt.TransformPoint({r.x + point.x, r.y + point.y, 0.0f});
        if (!camera) return {w.x, w.y};
        Vector3 s = camera->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    void TapAt(Vector2 point) { Tap(ScreenOf(point)); }

    const UIDrawList& Drawn() { return world.world().GetSystem<CanvasSystem>().lastDrawList(); }
    // Index of the first vertex drawn in `color`, -1 when none is.
    int FirstVertexIn(const Color& color) {
        const UIDrawList& list = Drawn();
        for (size_t i = 0; i < list.vertices.size(); ++i)
            if (Color(list.vertices[i].color).ToHex() == color.ToHex()) return static_cast<int>(i);
        return -1;
    }

    Camera* camera = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Kinds, CanvasKinds, ::testing::Values(RenderMode::ScreenSpaceOverlay, RenderMode::WorldSpace),
                         [](const auto& info) { return info.param == RenderMode::WorldSpace ? "World" : "Overlay"; });

TEST_P(CanvasKinds, ControlSwitchedOffWhileHeldHearsNothingMoreOfThatPress) {
    struct Case {
        const char* how;
        void (*off)(Probe&, GameObject& holder);
        void (*on)(Probe&, GameObject& holder);
    };
    const Case cases[] = {
        {"disabled", [](Probe& p, GameObject&) { p.SetEnabled(false); }, [](Probe& p, GameObject&) { p.SetEnabled(true); }},
        {"deactivated", [](Probe& p, GameObject&) { p.gameObject().SetActive(false); },
         [](Probe& p, GameObject&) { p.gameObject().SetActive(true); }},
        {"parent deactivated", [](Probe&, GameObject& h) { h.SetActive(false); }, [](Probe&, GameObject& h) { h.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject& holder = Element("Holder", {250, 250}, {300, 300});
        GameObject& control = Element("Control", {150, 150}, {200, 200}, &holder.transform());
        control.AddComponent<Image>();
        Probe& probe = control.AddComponent<Probe>();

        ScriptedInput::Press(ScreenOf({250, 250}));
        world.Step();
        ScriptedInput::Move(ScreenOf({250, 300}));  // far enough to drag
        world.Step();
        EXPECT_EQ(probe.heard, (std::vector<std::string>{"down", "begin", "drag", "held"}));

        probe.heard.clear();
        c.off(probe, holder);
        ScriptedInput::Move(ScreenOf({250, 320}));
        world.Step(2);
        c.on(probe, holder);  // back before the release: still nothing of this press
        ScriptedInput::Move(ScreenOf({250, 330}));
        world.Step(2);
        ScriptedInput::Release(ScreenOf({250, 330}));
        world.Step();
        EXPECT_TRUE(probe.heard.empty()) << probe.heard.front();

        TapAt({250, 250});  // the next press is heard whole
        EXPECT_EQ(probe.heard, (std::vector<std::string>{"down", "up", "click"}));
        holder.SetActive(false);
    }
}

TEST_P(CanvasKinds, ButtonHiddenWhilePressedDoesNotClick) {
    int clicks = 0;
    Button& b = ButtonAt("Buy", {250, 250}, {200, 200}, clicks);
    ScriptedInput::Press(ScreenOf({250, 250}));
    world.Step();
    EXPECT_TRUE(b.isPressed());
    b.gameObject().SetActive(false);
    world.Step();
    b.gameObject().SetActive(true);
    EXPECT_FALSE(b.isPressed());
    ScriptedInput::Release(ScreenOf({250, 250}));
    world.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.GetComponent<Image>()->tint(), b.normalColor);
    TapAt({250, 250});
    EXPECT_EQ(clicks, 1);
}

TEST_P(CanvasKinds, ScrollListHiddenMidDragStopsFollowingTheFinger) {
    // A 300 x 400 viewport over 1000 of content pinned to its top.
    GameObject& view = Element("Upgrades", {250, 250}, {300, 400});
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    GameObject& contentObject = world.Create("Content", &view.transform());
    auto& content = contentObject.AddComponent<RectTransform>();
    RectLayout l;
    l.anchorMin = {0, 1};
    l.anchorMax = {1, 1};
    l.pivot = {0.5f, 1};
    l.sizeDelta = {0, 1000};
    content.SetLayout(l);
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = Ref<RectTransform>(&content);
    int changes = 0;
    scroll.onValueChanged.AddListener([&](Vector2) { ++changes; });
    world.Step();

    ScriptedInput::Press(ScreenOf({250, 150}));
    world.Step();
    for (float y : {180.0f, 210.0f, 250.0f}) {
        ScriptedInput::Move(ScreenOf({250, y}));
        world.Step();
    }
    // The content follows the finger on the canvas's own plane.
    EXPECT_NEAR(content.anchoredPosition().y, 100.0f, 0.5f);
    EXPECT_GT(changes, 0);

    view.SetActive(false);
    float held = content.anchoredPosition().y;
    int changesWhenHidden = changes;
    for (float y : {280.0f, 320.0f}) {
        ScriptedInput::Move(ScreenOf({250, y}));
        world.Step();
    }
    view.SetActive(true);  // shown again under the same finger
    ScriptedInput::Move(ScreenOf({250, 340}));
    world.Step();
    ScriptedInput::Release();
    world.Step(10);  // and no glide from the speed it had
    EXPECT_EQ(content.anchoredPosition().y, held);
    EXPECT_EQ(changes, changesWhenHidden);
    EXPECT_EQ(scroll.velocity(), Vector2(0.0f));

    ScriptedInput::Press(ScreenOf({250, 150}));
    world.Step();
    ScriptedInput::Move(ScreenOf({250, 200}));
    world.Step();
    ScriptedInput::Release();
    world.Step();
    EXPECT_NEAR(content.anchoredPosition().y, held + 50.0f, 0.5f);
}

TEST_P(CanvasKinds, NestedCanvasThatOverridesSortingTakesItsOwnOrder) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    int popup = 0, bar = 0, other = 0;
    GameObject& popupObject = Element("Popup", {250, 250}, {500, 500});
    auto& nested = popupObject.AddComponent<Canvas>();
    nested.sortingOrder = 10;
    ButtonAt("Close", {250, 250}, {100, 100}, popup, &popupObject.transform()).GetComponent<Image>()->SetColor(red);
    ButtonAt("HUD", {250, 250}, {100, 100}, bar).GetComponent<Image>()->SetColor(blue);  // a later sibling

    // Without the override the nested canvas draws in its place: the later sibling is on top.
    TapAt({250, 250});
    EXPECT_EQ(bar, 1);
    EXPECT_EQ(popup, 0);

    nested.overrideSorting = true;
    TapAt({250, 250});
    EXPECT_EQ(popup, 1);
    EXPECT_GT(FirstVertexIn(red), FirstVertexIn(blue));

    // Among other root canvases it sorts by its own order, not its root's.
    GameObject& otherCanvas = RootCanvas("Panel", 5);
    auto* otherRect = static_cast<RectTransform*>(&otherCanvas.transform());
    ButtonAt("Panel", {250, 250}, {100, 100}, other, otherRect).GetComponent<Image>()->SetColor(green);
    TapAt({250, 250});
    EXPECT_EQ(popup, 2);
    EXPECT_GT(FirstVertexIn(red), FirstVertexIn(green));
    EXPECT_GT(FirstVertexIn(green), FirstVertexIn(blue));
    nested.sortingOrder = 3;
    TapAt({250, 250});
    EXPECT_EQ(other, 1);
    EXPECT_GT(FirstVertexIn(green), FirstVertexIn(red));
    EXPECT_GT(FirstVertexIn(red), FirstVertexIn(blue));

    // At its root's order it lies over its root; switched off it hides its part.
    otherCanvas.SetActive(false);
    nested.sortingOrder = 0;
    TapAt({250, 250});
    EXPECT_EQ(popup, 3);
    nested.SetEnabled(false);
    TapAt({250, 250});
    EXPECT_EQ(bar, 2);
    EXPECT_EQ(FirstVertexIn(red), -1);

    // A canvas under a switched-off one stays hidden, override or not.
    nested.SetEnabled(true);
    GameObject& inner = Element("Inner", {250, 250}, {500, 500}, &popupObject.transform());
    auto& innerCanvas = inner.AddComponent<Canvas>();
    innerCanvas.overrideSorting = true;
    innerCanvas.sortingOrder = 20;
    ButtonAt("Inner", {250, 250}, {100, 100}, other, &inner.transform()).GetComponent<Image>()->SetColor(green);
    TapAt({250, 250});
    EXPECT_EQ(other, 2);
    nested.SetEnabled(false);
    TapAt({250, 250});
    EXPECT_EQ(other, 2);
    EXPECT_EQ(bar, 3);
    EXPECT_EQ(FirstVertexIn(green), -1);
}

TEST_P(CanvasKinds, MaskClipsHitsAndDrawingToItsRectOnScreen) {
    GameObject& view = Element("Viewport", {250, 200}, {200, 200});
    view.AddComponent<RectMask2D>();
    int clicks = 0;
    // Twice the viewport's height, reaching 100 above it.
    ButtonAt("Row", {100, 150}, {200, 300}, clicks, &view.transform());
    TapAt({250, 280});
    EXPECT_EQ(clicks, 1);
    TapAt({250, 330});  // on the row, above the mask
    EXPECT_EQ(clicks, 1);

    const UIDrawList& list = Drawn();
    ASSERT_EQ(list.batches.size(), 1u);
    ASSERT_TRUE(list.batches[0].clipped);
    // The clip is the mask's rect as it lies on screen.
    Vector2 lowLeft = ScreenOf({150, 100}), topRight = ScreenOf({350, 300});
    Vector2 lowRight = ScreenOf({350, 100}), topLeft = ScreenOf({150, 300});
    const Rect& clip = list.batches[0].clip;
    EXPECT_NEAR(clip.xMin(), std::min(lowLeft.x, topLeft.x), 0.05f);
    EXPECT_NEAR(clip.xMax(), std::max(lowRight.x, topRight.x), 0.05f);
    EXPECT_NEAR(clip.yMin(), lowLeft.y, 0.05f);
    EXPECT_NEAR(clip.yMax(), topRight.y, 0.05f);
}

TEST_P(CanvasKinds, TextIsRasterisedAtItsSizeOnScreenInTheShapeOfItsGlyphs) {
    GameObject& go = Element("Price", {250, 250}, {400, 100});
    auto& label = go.AddComponent<Text>();
    label.fontSize = 48;
    label.alignment = TextAlignment::Center;
    label.SetText("$250 0:38");
    world.Step();

    const std::vector<GlyphQuad>& quads = label.layout().quads;
    const UIDrawList& list = Drawn();
    ASSERT_EQ(list.quadCount(), quads.size());
    const float atlas = static_cast<float>(label.font()->atlasWidth());
    for (size_t q = 0; q < quads.size(); ++q) {
        SCOPED_TRACE(std::string(1, static_cast<char>(quads[q].codepoint)));
        const UIVertex* v = &list.vertices[q * 4];  // bottom-left, bottom-right, top-right, top-left
        // The quad is the glyph's ink box at 48 units, not a stretched em square.
        Vector3 lo = go.transform().InverseTransformPoint(v[0].position);
        Vector3 hi = go.transform().InverseTransformPoint(v[2].position);
        EXPECT_NEAR(lo.x, quads[q].min.x, 0.01f);
        EXPECT_NEAR(lo.y, quads[q].min.y, 0.01f);
        EXPECT_NEAR(hi.x, quads[q].max.x, 0.01f);
        EXPECT_NEAR(hi.y, quads[q].max.y, 0.01f);
        // About one texel a screen pixel across: sharp, and not a blur of a few.
        auto onScreen = [&](const Vector3& w) { return Vector2(camera ? camera->WorldToScreenPoint(w) : w); };
        float screenWidth = glm::length(onScreen(v[1].position) - onScreen(v[0].position));
        float texels = (v[1].uv.x - v[0].uv.x) * atlas;
        EXPECT_GT(screenWidth, 4.0f);  // the colon is the narrowest
        EXPECT_GT(texels / screenWidth, 0.9f);
        EXPECT_LT(texels / screenWidth, 1.5f);
    }
    if (camera) {
        // Without a camera to see it by, a bubble's label counts its own units as pixels.
        camera->gameObject().SetActive(false);
        EXPECT_EQ(label.RasterSize(), 48);
    }
}

TEST_P(CanvasKinds, ClickListenerThatThrowsStopsTheOnesAfterItAndTheNextFrameRuns) {
    int before = 0, after = 0;
    Button& b = ButtonAt("Order", {250, 250}, {200, 200}, before);
    b.onClick.AddListener([] { throw std::runtime_error("listener failed"); });
    b.onClick.AddListener([&] { ++after; });
    TapAt({250, 250});
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "listener failed"));
    int frame = Time::frameCount();
    TapAt({250, 250});
    EXPECT_EQ(Time::frameCount(), frame + 2);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 0);
}
