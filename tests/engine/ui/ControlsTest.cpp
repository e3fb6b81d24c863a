/*
 * Drives UI controls through scripted input and checks both their state and the geometry they
 * draw. A test builds elements under the fixture, steps the world so that layout, input and
 * drawing run, then reads the component or the last draw list of CanvasSystem. ScrollTest adds a
 * ready-made scroll view and a Drag helper that the scrolling tests share. Taps and drags are
 * given in screen pixels, so the expected numbers follow from where an element was placed. Input
 * takes effect when the world steps, which is why a gesture is split over several frames.
 */
#include "UiFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_testing::UiTest;

namespace {

// A 400 x 600 viewport at (540, 960) holding 1500 of content pinned to its top,
// with a button on the first row.
struct ScrollRig {
    // These are plain pointers to components that live in the fixture's world; the rig does not
    // own them.
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;
};

}  // namespace

class ScrollTest : public UiTest {
protected:
    // The base SetUp has to run first, since Element and world are used right after it. The view
    // covers x 340 to 740 and y 660 to 1260 on screen.
    void SetUp() override {
        UiTest::SetUp();
        GameObject& view = Element("Scroll View", {540, 960}, {400, 600});
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        GameObject& content = world.Create("Content", &view.transform());
        rig.content = &content.AddComponent<RectTransform>();
        RectLayout l;
        // Anchors on the parent's top edge with the pivot at the content's own top make
        // anchoredPosition.y the distance scrolled: 0 shows the top, and 1500 - 600 = 900 shows
        // the bottom.
        l.anchorMin = {0, 1};
        l.anchorMax = {1, 1};
        l.pivot = {0.5f, 1};
        l.sizeDelta = {0, 1500};
        rig.content->SetLayout(l);
        // The row's centre is 1450 up the 1500 of content, so it fills the top 100. On screen that
        // is y 1160 to 1260 while the content is unscrolled.
        ButtonAt("Row", {200, 1450}, {400, 100}, rig.clicks, &content.transform());
        rig.scroll = &view.AddComponent<ScrollRect>();
        rig.scroll->content = Ref<RectTransform>(rig.content);
        // Without inertia the content stops where the pointer lets go, so a test can expect the
        // exact drag distance. The inertia test turns it back on.
        rig.scroll->inertia = false;
        world.Step();
    }
    // Press, moves and release get a frame apiece, so the controls see a gesture and not one jump.
    // With 5 steps, a drag of 300 moves 60 per frame. The cast keeps i / steps from being an
    // integer division, which would give 0 until the last step.
    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        ScriptedInput::Press(from);
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            ScriptedInput::Move(from + (to - from) * (static_cast<float>(i) / steps));
            world.Step();
        }
        ScriptedInput::Release();
        world.Step();
    }
    ScrollRig rig;
};

TEST_F(ScrollTest, DragMovesTheContentAndCancelsTheButtonPress) {
    EXPECT_FLOAT_EQ(rig.scroll->verticalNormalizedPosition(), 1.0f);
    Drag({540, 1200}, {540, 1500});  // over the row's button, upwards
    EXPECT_NEAR(rig.content->anchoredPosition().y, 300.0f, 1e-3f);
    EXPECT_EQ(rig.clicks, 0);
    // The position counts from 1 at the top to 0 at the bottom, so 300 of the 900 scrollable units
    // leave 0.667.
    EXPECT_NEAR(rig.scroll->verticalNormalizedPosition(), 1.0f - 300.0f / 900.0f, 1e-4f);
}

TEST_F(ScrollTest, ContentIsClampedInsideTheViewport) {
    // Two drags of 550 ask for 1100, more than the 900 available, so the second one runs into the
    // limit. The two drags of 500 back down overshoot the top in the same way.
    Drag({540, 700}, {540, 1250});
    Drag({540, 700}, {540, 1250});
    EXPECT_NEAR(rig.content->anchoredPosition().y, 900.0f, 1e-3f);  // bottom reached
    EXPECT_NEAR(rig.scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    Drag({540, 1200}, {540, 700});
    Drag({540, 1200}, {540, 700});
    EXPECT_NEAR(rig.content->anchoredPosition().y, 0.0f, 1e-3f);  // top again
    rig.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(rig.content->anchoredPosition().y, 450.0f, 1e-3f);
}

TEST_F(ScrollTest, MaskClipsHitsOutsideTheViewport) {
    // Scroll the row out of the viewport's top; a tap where it now is hits nothing of it.
    rig.scroll->SetVerticalNormalizedPosition(0.0f);
    // Scrolling by 900 moves the row's centre from 1210 to 2110, so this tap at 2100 lies within
    // the row's rect but far above the viewport's top at 1260.
    Tap({540, 1250 + 900 - 50});
    EXPECT_EQ(rig.clicks, 0);
    rig.scroll->SetVerticalNormalizedPosition(1.0f);
    Tap({540, 1210});
    EXPECT_EQ(rig.clicks, 1);
}

TEST_F(UiTest, DropdownValueNotifiesOnlyOnChangeAndStaysInRange) {
    GameObject& go = Element("Dropdown", {540, 960}, {300, 60});
    go.AddComponent<Image>();
    auto& dd = go.AddComponent<Dropdown>();
    GameObject& caption = world.Create("Caption", &go.transform());
    caption.AddComponent<RectTransform>().Stretch();
    dd.captionText = Ref<Text>(&caption.AddComponent<Text>());
    std::vector<int> changes;
    dd.onValueChanged.AddListener([&](int v) { changes.push_back(v); });

    // Adding options fills the caption from value 0 but does not call the listener, as the list of
    // changes checked below shows.
    dd.AddOptions({"Easy", "Normal", "Hard"});
    EXPECT_EQ(dd.captionText->text(), "Easy");
    dd.SetValue(2);
    dd.SetValue(2);
    dd.SetValue(99);  // clamped to 2: no change
    dd.SetValue(-4);  // clamped to 0
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    dd.SetValueWithoutNotify(1);
    EXPECT_EQ(dd.value(), 1);
    EXPECT_EQ(dd.captionText->text(), "Normal");
    EXPECT_EQ(changes.size(), 2u);
    // The value falls from 1 back to 0 here without a notification, so the count of changes stays
    // at 2.
    dd.ClearOptions();
    EXPECT_EQ(dd.value(), 0);
    EXPECT_EQ(dd.captionText->text(), "");
    dd.AddOptions({"Only"});
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(UiTest, DropdownOpensPicksAndClosesOnAClickOutside) {
    GameObject& go = Element("Dropdown", {540, 960}, {300, 60});
    go.AddComponent<Image>();
    auto& dd = go.AddComponent<Dropdown>();
    dd.AddOptions({"Red", "Green", "Blue"});
    int last = -1;
    dd.onValueChanged.AddListener([&](int v) { last = v; });
    world.Step();

    Tap({540, 960});
    ASSERT_TRUE(dd.isExpanded());
    ASSERT_EQ(dd.listedItems().size(), 3u);
    // Items hang below: the third is 2.5 rows under the dropdown's bottom edge.
    Tap({540, 930 - 60 * 2.5f});
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(last, 2);

    Tap({540, 960});
    ASSERT_TRUE(dd.isExpanded());
    Tap({100, 1800});  // outside: closes, picks nothing
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(dd.value(), 2);
}

TEST_F(UiTest, TextLabelDrawsRichTextWithItsSprites) {
    GameObject& go = Element("Label", {540, 960}, {600, 100});
    auto& text = go.AddComponent<Text>();
    text.fontSize = 40;
    text.SetText("<color=#40DB42>Reward:</color> <sprite=0> 5");
    // The local pointers own the texture and the sprite, while the label gets just a reference.
    // Both must stay alive until the frame has been drawn and its batches compared.
    auto texture = std::make_unique<Texture>(4, 4);
    auto sprite = Sprite::Create(texture.get(), {0, 0, 4, 4});
    text.sprites.push_back(Ref<Sprite>(sprite.get()));
    // The sprite tag leaves one character in the parsed text, U+FFFC, written here as its three
    // UTF-8 bytes. It holds the sprite's place in the character count.
    EXPECT_EQ(text.GetParsedText(), "Reward: \xEF\xBF\xBC 5");

    world.Step();
    const UIDrawList& list = world.world().GetSystem<CanvasSystem>().lastDrawList();
    // "Reward:" is 7 glyphs, the sprite one quad, "5" one glyph.
    EXPECT_EQ(list.quadCount(), 9u);
    bool green = false, spriteBatch = false;
    for (const UIVertex& v : list.vertices) green |= Color(v.color).ToHex() == "40DB42";
    for (const UIDrawBatch& b : list.batches) spriteBatch |= b.texture == texture.get();
    EXPECT_TRUE(green);
    EXPECT_TRUE(spriteBatch);

    // A sprite index the set does not have is skipped with one warning.
    text.SetText("<sprite=3><sprite=3>");
    world.Step(2);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 1);
}

TEST_F(UiTest, ImageFillAmountIsClampedAndDrawnAsTheFilledPart) {
    GameObject& go = Element("Bar", {540, 960}, {400, 40});
    auto& image = go.AddComponent<Image>();
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.SetFillAmount(0.25f);
    world.Step();
    const UIDrawList& list = world.world().GetSystem<CanvasSystem>().lastDrawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    float maxX = 0;
    for (const UIVertex& v : list.vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 340 + 100, 1e-3f);  // a quarter of 400 from the left edge at 340
}

TEST_F(UiTest, CanvasGroupAlphaFadesWhatIsDrawn) {
    GameObject& panel = Element("Panel", {540, 960}, {400, 400});
    // The panel has no graphic of its own, so the first vertex in the list comes from the inner
    // image. Nested groups multiply: 0.5 * 0.5 * 0.8 = 0.2.
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = Element("Inner", {200, 200}, {100, 100}, &panel.transform());
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    inner.AddComponent<Image>().SetColor({1, 0, 0, 0.8f});
    world.Step();
    const UIDrawList& list = world.world().GetSystem<CanvasSystem>().lastDrawList();
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_NEAR(list.vertices[0].color.a, 0.2f, 1e-6f);
}

#include "engine/ui/TextAnimator.h"

TEST_F(UiTest, AnimatorMovesOnlyTheTaggedCharacters) {
    GameObject& go = Element("Label", {540, 960}, {800, 100});
    auto& text = go.AddComponent<Text>();
    text.SetText("ab<wave>cd</wave>");
    auto& animator = go.AddComponent<TextAnimator>();
    TextEffectPose plain, waved;
    animator.SetTime(0.4f);
    // Indices count the characters left after the tags are removed: 0 is 'a', outside the wave,
    // and 2 is 'c', the first one inside it.
    animator.PoseFor(0, plain);
    animator.PoseFor(2, waved);
    EXPECT_EQ(plain.offset, Vector2(0, 0));
    EXPECT_NE(waved.offset.y, 0.0f);

    // In the frame's geometry, the waved glyphs move as time passes and the others do not.
    auto glyphY = [&](size_t quad) {
        const UIDrawList& list = world.world().GetSystem<CanvasSystem>().lastDrawList();
        return list.vertices[quad * 4].position.y;
    };
    world.Step();
    float a0 = glyphY(0), c0 = glyphY(2);
    world.Step(7);
    EXPECT_FLOAT_EQ(glyphY(0), a0);
    EXPECT_NE(glyphY(2), c0);

    // Every effect keeps its pose finite, whatever the time and the tag's factors.
    for (int e = 1; e < kTextEffectCount; ++e) {
        TextEffectSpan span;
        span.effect = static_cast<TextEffect>(e);
        span.end = 5;
        span.parameters = {{"a", "2"}, {"f", "nonsense"}};
        for (float t : {0.0f, 1.3f, 1000.0f}) {
            TextEffectPose pose;
            ApplyTextEffect(span, 3, t, 36.0f, pose);
            EXPECT_TRUE(std::isfinite(pose.offset.x) && std::isfinite(pose.offset.y) && std::isfinite(pose.rotation) &&
                        std::isfinite(pose.scale) && std::isfinite(pose.alpha))
                << TextEffectTag(span.effect);
            EXPECT_GE(pose.alpha, 0.0f);
        }
    }
}

TEST_F(ScrollTest, InertiaGlidesOnAndStopsAtTheEdge) {
    rig.scroll->inertia = true;
    // The 300 units are covered in three frames, 100 per frame, which leaves speed at the release.
    // The drag ends well short of the limit of 900, so there is room to glide.
    Drag({540, 700}, {540, 1000}, 3);  // a quick flick upwards
    float afterDrag = rig.content->anchoredPosition().y;
    world.Step(5);
    EXPECT_GT(rig.content->anchoredPosition().y, afterDrag);
    world.Step(300);
    EXPECT_EQ(rig.scroll->velocity(), Vector2(0, 0));
    EXPECT_LE(rig.content->anchoredPosition().y, 900.0f + 1e-3f);
}

TEST_F(ScrollTest, ContentShorterThanTheViewportStaysAtTheTop) {
    // Content of 200 in a viewport of 600 leaves nothing to scroll. The drag must not move it, and
    // the normalized position has to stay at 1 instead of dividing by an empty range.
    rig.content->SetSizeDelta({0, 200});
    Drag({540, 700}, {540, 1000});
    EXPECT_NEAR(rig.content->anchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig.scroll->verticalNormalizedPosition(), 1.0f);
}
