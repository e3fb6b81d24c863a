/*
 * Draws whole canvases off screen with real graphics, saves each picture and checks chosen pixels
 * and glyphs in it. The fixture opens a 720 x 1280 display and scales a 1080 x 1920 reference
 * layout onto it, so element positions are written in reference units and converted when pixels
 * are read. Each test builds its scene, steps the world to settle the layout, then calls Shoot,
 * which clears a frame, steps again to draw and returns the pixels. Rows come back from the top
 * while layout and camera points count from the bottom, so each lookup flips y.
 */
#include "UiFixture.h"

#include "engine/render/Display.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/DebugOverlay.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnimator.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

// A round sprite drawn in code: a disc of `color` with a darker rim.
std::unique_ptr<Texture> Disc(int size, Color color) {
    auto t = std::make_unique<Texture>(size, size);
    // Starts as transparent black, so the pixels skipped outside the circle need no writing.
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 0);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the 0.5, which keeps the disc symmetric. At
            // size 64 the corner pixel is about 44.5 from the middle, beyond the radius of 32.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            if (d > r) continue;
            // The outer 15 % of the radius is darkened to 70 %; for size 64 that is the ring from
            // 27.2 to 32.
            float shade = d > r * 0.85f ? 0.7f : 1.0f;
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<uint8_t>(color.r * shade * 255);
            p[1] = static_cast<uint8_t>(color.g * shade * 255);
            p[2] = static_cast<uint8_t>(color.b * shade * 255);
            // The rim's shade is left out of the alpha, so the disc is equally opaque all over.
            // Channels are expected within 0 to 1, as they are cast to bytes without a clamp.
            p[3] = static_cast<uint8_t>(color.a * 255);
        }
    t->SetPixels(std::move(px));
    return t;
}

// Channels are widened to int so that checks compare plain numbers; alpha is left out.
struct Pixel {
    int r, g, b;
};

// The debug console bar, drawn by the immediate-mode overlay on top.
class ConsoleBar : public Behaviour {
public:
    std::string input = "debug console";

protected:
    // Registers the drawing with the overlay under this component. The callback captures this, so
    // it can be run only while the component lives.
    void OnEnable() override { World::Current().GetSystem<DebugOverlay>().Add(*this, [this] { Draw(); }); }

private:
    void Draw() {
        float w = static_cast<float>(Screen::width());
        GUI::Box({0, 0, w, 30});
        // Makes the text field's own background transparent, so the bar drawn above shows behind
        // the text.
        GUI::SetBackgroundColor({0, 0, 0, 0});
        GUIStyle style;
        style.fontSize = 20;
        // The field keeps no text between draws: it is handed the current string and returns the
        // new one, which has to be stored for the next draw.
        input = GUI::TextField({10, 5, w - 20, 20}, input, style);
    }
};

}  // namespace

// A UiTest with a real off-screen display behind it; the canvas, world and element helpers come
// from the base.
class SampleCanvas : public ui_testing::UiTest {
protected:
    void SetUp() override {
        // Turns off Mesa's on-disk shader cache; it has to be set before the display below brings
        // up the graphics driver.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        DisplayOptions o;
        o.mode = DisplayMode::Offscreen;
        o.width = 720;
        o.height = 1280;
        display = Display::Create(o);
        UiTest::SetUp();
        // Comes after the base set-up so that this size is the one in force when the tests run; it
        // matches the display's.
        Screen::Set(720, 1280, 320);
        auto& scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        // On a 720 x 1280 screen this gives a scale of 2/3.
        scaler.referenceResolution = {1080, 1920};
    }

    // The pixel at a point of the reference layout (1080 x 1920, origin bottom-left).
    Pixel At(const std::vector<uint8_t>& rgbaTopDown, Vector2 reference) const {
        int x = static_cast<int>(reference.x * 720.0f / 1080.0f);
        // Flips y, since the buffer starts with the top row: reference (300, 1450) is column 200
        // and row 1279 - 966 = 313. A y of 1920 would already give row -1, so points must lie
        // below the top edge.
        int y = 1279 - static_cast<int>(reference.y * 1280.0f / 1920.0f);
        size_t i = (static_cast<size_t>(y) * 720 + x) * 4;
        return {rgbaTopDown[i], rgbaTopDown[i + 1], rgbaTopDown[i + 2]};
    }

    // Adds a text on a child of its own that fills the parent, so an object that already has an
    // image can carry a label too.
    Text& Label(GameObject& parent, const std::string& text, float size, TextAlignment align) {
        GameObject& go = world.Create("Label", &parent.transform());
        go.AddComponent<RectTransform>().Stretch();
        auto& t = go.AddComponent<Text>();
        t.fontSize = size;
        t.alignment = align;
        // Keeps the text from catching the pointer, so a labelled button still gets its own taps.
        t.raycastTarget = false;
        t.SetColor({0.15f, 0.15f, 0.2f, 1.0f});
        t.SetText(text);
        return t;
    }

    // Clears a frame, lets the canvases draw over it, writes it to `file` (in
    // CARGOSHOP_SCREENSHOT_DIR or here) and reads it back, rows from the top.
    std::vector<uint8_t> Shoot(const std::string& file, const Color& background) {
        display->BeginFrame();
        FrameRenderer frame;
        ViewSettings view;
        view.viewport = {0, 0, 720, 1280};
        view.background = background;
        // Nothing is drawn between Begin and End; the pass is there to fill the frame with the
        // background.
        frame.Begin(view, LightSettings());
        frame.End();
        world.Step();  // the canvas draws over the cleared frame
        const char* dir = std::getenv("CARGOSHOP_SCREENSHOT_DIR");
        std::string path =
            (std::filesystem::path(dir ? dir : std::filesystem::current_path().string()) / file).string();
        // EXPECT and not ASSERT: a fatal check returns without a value, which this function's
        // return type does not allow.
        EXPECT_TRUE(display->SaveScreenshot(path));
        std::cout << "canvas screenshot: " << path << "\n";
        return display->ReadPixels();
    }

    std::unique_ptr<Display> display;
};

TEST_F(SampleCanvas, ScreenshotShowsButtonBarRichTextAndJoystick) {
    // Comes first, because what follows needs a working display; the test fails, and is not
    // skipped, where there is none.
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    // Textures and sprites are owned by these locals and handed on as bare pointers, so they must
    // stay in scope until the last frame is drawn.
    auto coinTexture = Disc(64, {1.0f, 0.8f, 0.1f, 1.0f});
    auto coin = Sprite::Create(coinTexture.get(), {0, 0, 64, 64});
    auto discTexture = Disc(128, {1, 1, 1, 1});
    auto disc = Sprite::Create(discTexture.get(), {0, 0, 128, 128});

    // Title with a wave on one word.
    GameObject& title = Element("Title", {540, 1750}, {1000, 120});
    Label(title, "Sample <wave>canvas</wave>", 80, TextAlignment::Center);
    // Label put its text on a child object, and the animator belongs on that same object, hence
    // the child lookup.
    title.transform().GetChild(0)->gameObject().AddComponent<TextAnimator>();

    // A button.
    int clicks = 0;
    Button& play = ButtonAt("Play", {540, 1450}, {520, 160}, clicks);
    play.GetComponent<Image>()->SetColor({0.16f, 0.5f, 0.95f, 1.0f});
    Label(play.gameObject(), "Play", 72, TextAlignment::Center).SetColor(Color::White());

    // A filled bar: a dark track and a green fill at 65 %.
    GameObject& track = Element("Bar", {540, 1150}, {800, 70});
    track.AddComponent<Image>().SetColor({0.2f, 0.2f, 0.25f, 1.0f});
    // The fill covers the whole track; the image type then cuts it to 65 %, so the rect itself
    // need not change with the value.
    GameObject& fill = world.Create("Fill", &track.transform());
    fill.AddComponent<RectTransform>().Stretch();
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.SetColor({0.25f, 0.85f, 0.3f, 1.0f});
    fillImage.type = ImageType::Filled;
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.SetFillAmount(0.65f);
    Label(track, "65%", 48, TextAlignment::Center).SetColor(Color::White());

    // Rich text with a colour and a sprite.
    GameObject& reward = Element("Reward", {540, 950}, {1000, 110});
    Text& rewardText = Label(reward, "<color=#40DB42>Reward:</color> <sprite=0> 1.2K", 76, TextAlignment::Center);
    // The 0 in the sprite tag is an index into this list.
    rewardText.sprites.push_back(Ref<Sprite>(coin.get()));

    // A radial fill beside it, as the machines' timers use.
    GameObject& timer = Element("Timer", {180, 650}, {180, 180});
    auto& timerImage = timer.AddComponent<Image>();
    timerImage.sprite = Ref<Sprite>(disc.get());
    timerImage.SetColor({0.95f, 0.45f, 0.2f, 1.0f});
    timerImage.type = ImageType::Filled;
    timerImage.fillMethod = FillMethod::Radial360;
    timerImage.fillOrigin = 2;
    timerImage.SetFillAmount(0.7f);

    // A joystick held up and to the right.
    GameObject& area = Element("Joystick", {540, 400}, {700, 700});
    area.AddComponent<Image>().SetColor({1, 1, 1, 0});
    GameObject& base = Element("Background", {350, 350}, {300, 300}, &area.transform());
    auto& baseImage = base.AddComponent<Image>();
    baseImage.sprite = Ref<Sprite>(disc.get());
    baseImage.SetColor({1, 1, 1, 0.35f});
    baseImage.raycastTarget = false;
    GameObject& knob = Element("Handle", {150, 150}, {130, 130}, &base.transform());
    auto& knobImage = knob.AddComponent<Image>();
    knobImage.sprite = Ref<Sprite>(disc.get());
    knobImage.raycastTarget = false;
    auto& joystick = area.AddComponent<Joystick>();
    joystick.background = Ref<RectTransform>(static_cast<RectTransform*>(&base.transform()));
    auto& knobRect = static_cast<RectTransform&>(knob.transform());
    // Anchored to the base's centre, so that (0, 0) is the knob's rest place.
    knobRect.SetAnchorMin({0.5f, 0.5f});
    knobRect.SetAnchorMax({0.5f, 0.5f});
    knobRect.SetAnchoredPosition({0, 0});
    joystick.handle = Ref<RectTransform>(&knobRect);
    world.Create("Debug").AddComponent<ConsoleBar>();
    // Settles the layout and starts the joystick before the press arrives.
    world.Step();
    // Screen pixels of the 720 x 1280 frame: the base's centre is at (360, 266.7).
    ScriptedInput::Press({360 + 60, 266.7f + 60});
    world.Step(10);  // the wave moves; the joystick keeps reporting

    std::vector<uint8_t> px = Shoot("sample_canvas.png", Color(0.93f, 0.91f, 0.86f, 1.0f));
    ASSERT_EQ(px.size(), 720u * 1280u * 4u);
    // The button spans 280 to 800, so x = 300 is on its left end, clear of the centred label. Its
    // colour is about (41, 128, 242).
    Pixel button = At(px, {300, 1450});
    EXPECT_LT(button.r, 80);
    EXPECT_GT(button.b, 200);
    // The bar runs from 140 to 940 and 65 % of it ends at 660: x = 200 is on the fill and x = 900
    // on the bare track, both away from the label.
    Pixel filled = At(px, {200, 1150});
    EXPECT_GT(filled.g, 180);
    EXPECT_LT(filled.r, 100);
    Pixel empty = At(px, {900, 1150});
    EXPECT_LT(empty.g, 80);
    Pixel background = At(px, {40, 40});
    EXPECT_GT(background.r, 200);

    // Somewhere on the reward line there is the tag's green and the coin's yellow.
    bool green = false, yellow = false;
    // Searches the line because the glyph positions depend on the font. The tag's colour is (64,
    // 219, 66) and the coin's face about (255, 204, 25); the coin's darker rim is too dim to pass
    // for yellow.
    for (int y = 900; y < 1000; y += 2)
        for (int x = 60; x < 1020; x += 2) {
            Pixel p = At(px, {static_cast<float>(x), static_cast<float>(y)});
            green |= p.g > 170 && p.r < 120 && p.b < 120;
            yellow |= p.r > 220 && p.g > 160 && p.b < 80;
        }
    EXPECT_TRUE(green);
    EXPECT_TRUE(yellow);

    // The console bar is dark across the top.
    Pixel bar = At(px, {540, 1915});
    EXPECT_LT(bar.r, 100);

    // The joystick's handle left the centre towards the press.
    EXPECT_GT(joystick.direction().x, 0.3f);
    EXPECT_GT(joystick.direction().y, 0.3f);
}

#include "engine/render/Camera.h"

namespace {

// How a digit's screen box reads: the share of ink and the most separate
// strokes met along one row or column. A blob has one stroke everywhere.
struct DigitReading {
    float ink = 0.0f;
    int strokes = 0;
};

// Takes a box in screen pixels with y from the bottom. Every row and then every column is walked,
// counting the separate dark runs met; the highest count becomes the strokes, and the dark share
// of all pixels the ink.
DigitReading ReadDigit(const std::vector<uint8_t>& rgbaTopDown, int width, int height, Rect box) {
    // Clipped to the picture. A box wholly outside leaves the start beyond the end, so the loops
    // do not run and both results stay 0.
    int x0 = std::max(0, static_cast<int>(std::floor(box.xMin()))), x1 = std::min(width - 1, static_cast<int>(box.xMax()));
    int y0 = std::max(0, static_cast<int>(std::floor(box.yMin()))), y1 = std::min(height - 1, static_cast<int>(box.yMax()));
    auto inked = [&](int x, int y) {  // y from the bottom
        const uint8_t* p = &rgbaTopDown[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        // Dark means an average channel below 110. The labels' near-black sums to about 83 and the
        // bubble to over 700, so softened glyph edges are the only doubtful pixels.
        return p[0] + p[1] + p[2] < 3 * 110;
    };
    DigitReading r;
    int inkCount = 0, total = 0;
    for (int y = y0; y <= y1; ++y) {
        int runs = 0;
        bool was = false;
        for (int x = x0; x <= x1; ++x) {
            bool is = inked(x, y);
            inkCount += is;
            ++total;
            // Counts the step from light to dark, so a run counts once however wide it is: a row
            // through the middle of a 0 gives 2.
            runs += is && !was;
            was = is;
        }
        r.strokes = std::max(r.strokes, runs);
    }
    // Columns are needed as well, because some digits have strokes stacked one above the other: a
    // column through the middle of a 3 crosses three of them.
    for (int x = x0; x <= x1; ++x) {
        int runs = 0;
        bool was = false;
        for (int y = y0; y <= y1; ++y) {
            bool is = inked(x, y);
            runs += is && !was;
            was = is;
        }
        r.strokes = std::max(r.strokes, runs);
    }
    r.ink = total ? static_cast<float>(inkCount) / total : 0.0f;
    return r;
}

}  // namespace

TEST_F(SampleCanvas, WorldBubbleShowsALegiblePriceAndCountdown) {
    ASSERT_TRUE(display && display->hasGraphics()) << "no off-screen GL context on this machine";
    auto discTexture = Disc(128, {1, 1, 1, 1});
    auto disc = Sprite::Create(discTexture.get(), {0, 0, 128, 128});

    // A shop camera raised over the floor, looking down at a bubble over a
    // machine 10 units away; the bubble faces the camera.
    GameObject& cam = world.Create("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 6, -9});
    // Must come before the bubble copies the camera's rotation below. The camera ends up about
    // 10.06 units from the bubble.
    cam.transform().LookAt({0, 1.5f, 0});

    GameObject& bubble = world.Create("Order Bubble");
    auto& bubbleRect = bubble.AddComponent<RectTransform>();
    bubble.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    bubbleRect.SetSizeDelta({360, 220});
    bubbleRect.SetPosition({0, 1.5f, 0});
    // The same rotation as the camera's puts the bubble parallel to the picture, so its text is
    // not slanted.
    bubbleRect.SetRotation(cam.transform().rotation());
    // 360 x 220 canvas units become 3.6 x 2.2 world units.
    bubbleRect.SetLocalScale(Vector3(0.01f));
    GameObject& back = world.Create("Back", &bubble.transform());
    back.AddComponent<RectTransform>().Stretch();
    back.AddComponent<Image>().SetColor({0.98f, 0.97f, 0.94f, 1.0f});

    // Makes a strip hung from the bubble's upper edge: the anchors span the full width, so the
    // zero x delta means as wide as the bubble, and top is the distance down. Price takes 10 to
    // 110 and Countdown 115 to 210.
    auto row = [&](const std::string& name, float top, float height) -> GameObject& {
        GameObject& go = world.Create(name, &bubble.transform());
        auto& rt = go.AddComponent<RectTransform>();
        RectLayout l;
        l.anchorMin = {0.0f, 1.0f};
        l.anchorMax = {1.0f, 1.0f};
        l.pivot = {0.5f, 1.0f};
        l.anchoredPosition = {0.0f, -top};
        l.sizeDelta = {0.0f, height};
        rt.SetLayout(l);
        return go;
    };
    Text& price = Label(row("Price", 10, 100), "$250", 64, TextAlignment::Center);
    Text& countdown = Label(row("Countdown", 115, 95), "0:38", 56, TextAlignment::Center);
    price.SetColor({0.1f, 0.1f, 0.12f, 1.0f});
    countdown.SetColor({0.1f, 0.1f, 0.12f, 1.0f});
    // The countdown's ring, emptying from the top as the shop's timers do.
    GameObject& ring = Element("Ring", {0, 0}, {70, 70}, &row("Timer", 128, 70).transform());
    auto& ringRect = static_cast<RectTransform&>(ring.transform());
    // Moves the anchor to the middle of the row's left edge, so the 55 below is measured from
    // there.
    ringRect.SetAnchorMin({0.0f, 0.5f});
    ringRect.SetAnchorMax({0.0f, 0.5f});
    ringRect.SetAnchoredPosition({55, 0});
    auto& ringImage = ring.AddComponent<Image>();
    ringImage.sprite = Ref<Sprite>(disc.get());
    ringImage.SetColor({0.95f, 0.45f, 0.2f, 1.0f});
    ringImage.type = ImageType::Filled;
    ringImage.fillMethod = FillMethod::Radial360;
    ringImage.fillOrigin = static_cast<int>(FillOriginRadial::Top);
    ringImage.SetFillAmount(0.6f);
    // Lays out the texts and the canvas before Shoot steps again to draw them.
    world.Step();

    std::vector<uint8_t> px = Shoot("world_bubble.png", Color(0.55f, 0.75f, 0.9f, 1.0f));
    ASSERT_EQ(px.size(), 720u * 1280u * 4u);

    // Every digit of both labels, read back where its glyph lies on screen.
    int digits = 0;
    for (Text* label : {&price, &countdown}) {
        for (const GlyphQuad& q : label->layout().quads) {
            // Skips the dollar sign and the colon, which the stroke count is not meant for.
            if (q.codepoint < U'0' || q.codepoint > U'9') continue;
            SCOPED_TRACE(std::string(label->text()) + ": " + std::string(1, static_cast<char>(q.codepoint)));
            Vector3 corners[4];
            // All four corners are projected and the box is taken around them, so it holds the
            // glyph even if the projection tilts or stretches the quad.
            const Vector2 local[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
            float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
            for (int i = 0; i < 4; ++i) {
                corners[i] = camera.WorldToScreenPoint(label->transform().TransformPoint({local[i].x, local[i].y, 0}));
                xMin = std::min(xMin, corners[i].x);
                xMax = std::max(xMax, corners[i].x);
                yMin = std::min(yMin, corners[i].y);
                yMax = std::max(yMax, corners[i].y);
            }
            EXPECT_GT(yMax - yMin, 20.0f);  // big enough to read on a phone
            DigitReading r = ReadDigit(px, 720, 1280, Rect::MinMax(xMin, yMin, xMax, yMax));
            // An empty box has no strokes and a solid blob just one; the ink limits further rule
            // out faint traces and filled-in shapes.
            EXPECT_GE(r.strokes, 2);
            EXPECT_GT(r.ink, 0.1f);
            EXPECT_LT(r.ink, 0.75f);
            ++digits;
        }
    }
    // 2, 5, 0 and 0, 3, 8. Without this count the loop would pass with no glyphs at all.
    EXPECT_EQ(digits, 6);
    // Between the price and the countdown the bubble shows through.
    Vector3 gap = camera.WorldToScreenPoint(bubbleRect.TransformPoint({0, -5, 0}));
    size_t i = (static_cast<size_t>(1279 - static_cast<int>(gap.y)) * 720 + static_cast<int>(gap.x)) * 4;
    // The bubble's red is about 249 and the frame's background about 140, so this also proves that
    // the bubble was drawn.
    EXPECT_GT(px[i], 230);
}
