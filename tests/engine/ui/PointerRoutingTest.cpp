/*
 * Sends scripted presses, moves and releases through a stepped world and checks which UI element
 * gets them. Button tests count clicks per button, so a wrong target shows up as a counter that
 * moved or stood still; overlapping buttons, groups, scale, blockers and canvases are the cases.
 * The joystick tests share a rig whose listener logs the frame and direction of every report,
 * which lets them check the rhythm of the reports as well as their values. Scripted input takes
 * effect through a world step, so a press, move or release is followed by one before its result is
 * read.
 */
#include "UiFixture.h"

#include "engine/ui/Joystick.h"

using namespace engine;
using ui_testing::UiTest;

TEST_F(UiTest, ClickReachesTheTopButtonOnly) {
    int below = 0, above = 0;
    ButtonAt("Below", {500, 500}, {200, 200}, below);
    ButtonAt("Above", {550, 550}, {200, 200}, above);  // later sibling: drawn on top
    // Positions are centres: Below spans 400 to 600 and Above 450 to 650 on both axes, so (560,
    // 560) is inside both and (420, 420) inside Below alone.
    Tap({560, 560});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({420, 420});  // only the lower one is there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    Tap({900, 1500});  // nothing
    EXPECT_EQ(below + above, 2);
}

TEST_F(UiTest, HigherSortOrderCanvasIsOnTop) {
    int low = 0, high = 0;
    GameObject& other = world.Create("Popup");
    auto& popupCanvas = other.AddComponent<Canvas>();
    popupCanvas.sortingOrder = 10;
    ButtonAt("Popup", {500, 500}, {200, 200}, high, &other.transform());
    ButtonAt("Base", {500, 500}, {200, 200}, low);  // created later but on a lower canvas
    Tap({500, 500});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    // A disabled canvas takes its button out of the hit test, so the same tap now falls through to
    // the base canvas.
    popupCanvas.SetEnabled(false);
    Tap({500, 500});
    EXPECT_EQ(low, 1);
}

TEST_F(UiTest, GroupThatDoesNotBlockLetsTheClickThrough) {
    int below = 0, above = 0;
    ButtonAt("Below", {500, 500}, {200, 200}, below);
    GameObject& overlay = Element("Overlay", {500, 500}, {400, 400});
    auto& group = overlay.AddComponent<CanvasGroup>();
    ButtonAt("Above", {200, 200}, {200, 200}, above, &overlay.transform());  // centred on the overlay

    // The group sits on the overlay, yet it governs the button parented under it: with blocking
    // off, that button is passed over although it is on top.
    group.blocksRaycasts = false;
    Tap({500, 500});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);

    // Blocking but not interactable: the click stops at the top button and does nothing.
    group.blocksRaycasts = true;
    group.interactable = false;
    Tap({500, 500});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);

    group.interactable = true;
    Tap({500, 500});
    EXPECT_EQ(above, 1);
}

TEST_F(UiTest, NestedGroupsMultiplyAndCombine) {
    GameObject& outer = Element("Outer", {500, 500}, {400, 400});
    auto& a = outer.AddComponent<CanvasGroup>();
    GameObject& inner = Element("Inner", {200, 200}, {100, 100}, &outer.transform());
    auto& b = inner.AddComponent<CanvasGroup>();
    a.SetAlpha(0.5f);
    b.SetAlpha(0.5f);
    a.interactable = false;
    // The effect is gathered from the element up through its ancestors: alphas multiply, 0.5 x 0.5
    // = 0.25, and one non-interactable group is enough to switch the result off.
    CanvasGroup::Effect e = CanvasGroup::For(inner);
    EXPECT_FLOAT_EQ(e.alpha, 0.25f);
    EXPECT_FALSE(e.interactable);
    // Cuts the chain at the inner group, so its own 0.5 and its own interactable flag are what
    // remain.
    b.ignoreParentGroups = true;
    e = CanvasGroup::For(inner);
    EXPECT_FLOAT_EQ(e.alpha, 0.5f);
    EXPECT_TRUE(e.interactable);
    // Alpha is clamped on the way in: 7 reads back as exactly 1.
    a.SetAlpha(7.0f);
    EXPECT_EQ(a.alpha(), 1.0f);
}

TEST_F(UiTest, ScaledToZeroIsNeverHit) {
    int below = 0, above = 0;
    ButtonAt("Below", {500, 500}, {200, 200}, below);
    Button& top = ButtonAt("Above", {500, 500}, {200, 200}, above);
    top.transform().SetLocalScale({0, 0, 0});
    Tap({500, 500});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);
    top.transform().SetLocalScale({1, 0, 1});  // flat on one axis is still nothing
    Tap({500, 500});
    EXPECT_EQ(above, 0);
    // Hits return once the scale does, which shows that the scale alone caused the misses above.
    top.transform().SetLocalScale({1, 1, 1});
    Tap({500, 500});
    EXPECT_EQ(above, 1);
}

TEST_F(UiTest, FullScreenBlockerStopsEverythingBelow) {
    int button = 0;
    ButtonAt("Button", {500, 500}, {200, 200}, button);
    GameObject& blocker = world.Create("Blocker", &canvasObject->transform());
    // Created after the button and stretched over the whole canvas, so it lies on top of it at
    // every point.
    blocker.AddComponent<RectTransform>().Stretch();
    auto& image = blocker.AddComponent<Image>();
    image.SetColor({0, 0, 0, 0});  // invisible still blocks
    Tap({500, 500});
    EXPECT_EQ(button, 0);
    // The flag decides whether an image takes the pointer, whatever its alpha.
    image.raycastTarget = false;
    Tap({500, 500});
    EXPECT_EQ(button, 1);
    // Put back on before the object is deactivated, so that the next tap tests the inactive state
    // by itself.
    image.raycastTarget = true;
    blocker.SetActive(false);
    Tap({500, 500});
    EXPECT_EQ(button, 2);
}

TEST_F(UiTest, ReleaseOutsideTheButtonDoesNotClickAndPressShowsFeedback) {
    int clicks = 0;
    Button& b = ButtonAt("Button", {500, 500}, {200, 200}, clicks);
    auto* image = b.GetComponent<Image>();
    // Press and release go into separate steps here, because the held state and its tint can be
    // seen only between them.
    ScriptedInput::Press({500, 500});
    world.Step();
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(image->tint(), b.pressedColor);
    // The release point is outside the button's 400 to 600 span: the press ends and the colour
    // goes back to normal, but no click is counted.
    ScriptedInput::Release({900, 900});
    world.Step();
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(image->tint(), b.normalColor);
    EXPECT_EQ(clicks, 0);

    b.interactable = false;
    // The flag is a plain field write, so the tint is read after a step in which the button can
    // pick it up.
    world.Step();
    EXPECT_EQ(image->tint(), b.disabledColor);
    Tap({500, 500});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, ClickListenerThatThrowsIsLoggedAndRoutingGoesOn) {
    int clicks = 0;
    Button& b = ButtonAt("Button", {500, 500}, {200, 200}, clicks);
    // Added after the counting listener from ButtonAt. The second tap must count as well, so one
    // throw may neither stop the routing nor cost the button its other listener.
    b.onClick.AddListener([] { throw std::runtime_error("boom"); });
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "boom"));
    Tap({500, 500});
    EXPECT_EQ(clicks, 2);
}

namespace {

// What Build leaves for the tests. The joystick pointer does not own the component, and the
// reports gather over the whole test, so checks go by index or by the last entry.
struct JoystickRig {
    Joystick* joystick = nullptr;
    std::vector<std::pair<int, Vector2>> reports;  // frame, direction
};

}  // namespace

class JoystickTest : public UiTest {
protected:
    // Lays out an area centred on (540, 400) and spanning 240 to 840 by 100 to 700, with a 200 x
    // 200 base in its middle and a knob on the base. The fields are set before the first step, so
    // the joystick starts with its mode and parts in place.
    void Build(JoystickMode mode) {
        GameObject& area = Element("Joystick", {540, 400}, {600, 600});
        // Fully transparent, but still a raycast target: this image is what makes the whole area
        // catch presses.
        area.AddComponent<Image>().SetColor({1, 1, 1, 0});
        GameObject& base = Element("Background", {300, 300}, {200, 200}, &area.transform());
        // The base and the knob let the pointer through, so presses land on the area, which
        // carries the Joystick.
        base.AddComponent<Image>().raycastTarget = false;
        GameObject& knob = Element("Handle", {0, 0}, {80, 80}, &base.transform());
        auto& knobRect = static_cast<RectTransform&>(knob.transform());
        // Anchoring the knob to the base's centre makes an anchored position of (0, 0) its rest
        // place and any other value its offset from there.
        knobRect.SetAnchorMin({0.5f, 0.5f});
        knobRect.SetAnchorMax({0.5f, 0.5f});
        knob.AddComponent<Image>().raycastTarget = false;
        rig.joystick = &area.AddComponent<Joystick>();
        rig.joystick->background = Ref<RectTransform>(static_cast<RectTransform*>(&base.transform()));
        rig.joystick->handle = Ref<RectTransform>(&knobRect);
        rig.joystick->mode = mode;
        rig.joystick->onExecute.AddListener([this](Joystick&, Vector2 d) {
            rig.reports.emplace_back(Time::frameCount(), d);
        });
        // Lets the joystick start before a test presses; in floating mode the base is hidden by
        // the end of this step.
        world.Step();
    }
    JoystickRig rig;
};

TEST_F(JoystickTest, ReportsOncePerFrameWhileHeldAndZeroOnceOnRelease) {
    Build(JoystickMode::Fixed);
    // The base's centre is at (540, 400) on screen, radius 100.
    ScriptedInput::Press({590, 400});
    world.Step();
    ScriptedInput::Move({540, 600});  // beyond the rim: clamped to length 1
    world.Step(3);
    // One report from the press step and three from the steps after the move, even though the
    // pointer rests during the last two.
    ASSERT_EQ(rig.reports.size(), 4u);
    // 50 pixels right of the centre over a radius of 100 gives 0.5.
    EXPECT_NEAR(rig.reports[0].second.x, 0.5f, 1e-4f);
    EXPECT_NEAR(rig.reports[0].second.y, 0.0f, 1e-4f);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(rig.reports[i].second.x, 0.0f, 1e-4f);
        EXPECT_NEAR(rig.reports[i].second.y, 1.0f, 1e-4f);
        EXPECT_EQ(rig.reports[i].first, rig.reports[i - 1].first + 1);  // one a frame
    }
    EXPECT_TRUE(rig.joystick->isHeld());
    // The knob follows the clamped direction, not the pointer: 1 x 100, although the pointer is
    // 200 above the centre.
    EXPECT_NEAR(rig.joystick->handle->anchoredPosition().y, 100.0f, 1e-3f);

    ScriptedInput::Release();
    // Three steps but a single new entry: the zero is sent once and then the joystick falls
    // silent.
    world.Step(3);
    ASSERT_EQ(rig.reports.size(), 5u);
    EXPECT_EQ(rig.reports[4].second, Vector2(0, 0));
    EXPECT_FALSE(rig.joystick->isHeld());
    EXPECT_EQ(rig.joystick->handle->anchoredPosition(), Vector2(0, 0));
}

TEST_F(JoystickTest, DeadZoneAxisOptionsAndDisableWhileHeld) {
    Build(JoystickMode::Fixed);
    rig.joystick->deadZone = 0.2f;
    rig.joystick->axisOptions = JoystickAxis::Horizontal;
    ScriptedInput::Press({550, 480});  // (0.1, 0.8): the vertical part is dropped, the rest is dead
    world.Step();
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0].second, Vector2(0, 0));
    // 100 pixels to the right is a full 1.0; the 80 upwards are dropped by the axis option, so y
    // is exactly 0.
    ScriptedInput::Move({640, 480});
    world.Step();
    EXPECT_NEAR(rig.reports.back().second.x, 1.0f, 1e-4f);
    EXPECT_EQ(rig.reports.back().second.y, 0.0f);
    rig.joystick->SetEnabled(false);  // lets go at once
    EXPECT_EQ(rig.reports.back().second, Vector2(0, 0));
    // Taken after the zero sent by the disabling call itself. The pointer is still down, so the
    // steps below would add entries if a disabled joystick went on listening.
    size_t n = rig.reports.size();
    world.Step(2);
    EXPECT_EQ(rig.reports.size(), n);
}

TEST_F(JoystickTest, FloatingBaseJumpsToThePressAndHides) {
    Build(JoystickMode::Floating);
    GameObject& base = rig.joystick->background->gameObject();
    EXPECT_FALSE(base.activeSelf());
    // The base moves under the press, so the first direction is zero wherever in the area the
    // finger lands.
    ScriptedInput::Press({400, 300});
    world.Step();
    EXPECT_TRUE(base.activeSelf());
    EXPECT_NEAR(rig.joystick->background->position().x, 400, 1e-3f);
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0].second, Vector2(0, 0));
    // 50 below the new centre over the radius of 100 gives -0.5; measured from the old centre it
    // would be clamped.
    ScriptedInput::Move({400, 250});
    world.Step();
    EXPECT_NEAR(rig.reports.back().second.y, -0.5f, 1e-4f);
    ScriptedInput::Release();
    world.Step();
    EXPECT_FALSE(base.activeSelf());
    EXPECT_EQ(rig.reports.back().second, Vector2(0, 0));
}

#include "engine/render/Camera.h"

TEST_F(UiTest, WorldSpaceCanvasIsHitThroughTheMainCamera) {
    GameObject& cam = world.Create("Main Camera");
    // The canvas is given no camera of its own, so the hit test depends on this one being found as
    // the main camera.
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    // A bubble 10 units ahead, 100 canvas units to one world unit, facing the camera.
    GameObject& bubble = world.Create("Bubble");
    auto& bubbleRect = bubble.AddComponent<RectTransform>();
    auto& bubbleCanvas = bubble.AddComponent<Canvas>();
    bubbleCanvas.renderMode = RenderMode::WorldSpace;
    bubbleRect.SetSizeDelta({200, 200});
    bubbleRect.SetPosition({0, 0, 10});
    // The 200-unit canvas becomes 2 world units wide and the 100-unit button 1, so x = 0.8 is
    // within the canvas's half width of 1 but beyond the button's 0.5.
    bubbleRect.SetLocalScale({0.01f, 0.01f, 0.01f});
    int clicks = 0;
    GameObject& b = world.Create("Upgrade", &bubble.transform());
    b.AddComponent<RectTransform>().SetSizeDelta({100, 100});
    b.AddComponent<Image>();
    b.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    // Projecting the world point keeps the taps right whatever the camera's field of view and the
    // screen size are.
    Vector3 centre = cam.GetComponent<Camera>()->WorldToScreenPoint({0, 0, 10});
    Tap({centre.x, centre.y});
    EXPECT_EQ(clicks, 1);
    Vector3 beside = cam.GetComponent<Camera>()->WorldToScreenPoint({0.8f, 0, 10});  // on the canvas, off the button
    Tap({beside.x, beside.y});
    EXPECT_EQ(clicks, 1);

    // An overlay button over the same pixel wins.
    int overlay = 0;
    ButtonAt("Over", {centre.x, centre.y}, {50, 50}, overlay);
    Tap({centre.x, centre.y});
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(clicks, 1);
}
