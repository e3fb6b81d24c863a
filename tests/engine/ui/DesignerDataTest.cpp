/*
 * Checks that UI data written as JSON becomes working objects, and that wrong entries lead to
 * warnings and usable defaults. The gradient tests call FieldTraits directly on a DataValue, while
 * the scene tests run the loader: BuildRoots creates the objects, ResolveAll connects references
 * between them, and Wake starts them. A LoadContext goes through the reading, carries the file
 * name for messages and counts its warnings. Some warnings are looked up in the world's log
 * instead. Once loaded, objects are checked through their components, a tap, or the mesh they
 * draw.
 */
#include "engine/scene/DataValue.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/Gradient.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

TEST(DesignerData, GradientReadsFromItsKeys) {
    testing_support::LogCapture log;
    nlohmann::json j = nlohmann::json::parse(R"({
        "colorKeys": [{"color": "#FF0000", "time": 0}, {"color": "#0000FF", "time": 1}],
        "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0.5, "time": 1}],
        "mode": "Fixed"
    })");
    // The value is made from a pointer to j, so j has to stay alive while the gradient is read.
    DataValue v(&j, "gradient");
    LoadContext ctx("test.json");
    Gradient g;
    FieldTraits<Gradient>::Read(v, g, ctx);
    EXPECT_EQ(ctx.warningCount(), 0);
    ASSERT_EQ(g.colorKeys.size(), 2u);
    EXPECT_EQ(g.mode, GradientMode::Fixed);
    // Fixed takes the next key at or after 0.5, which is the one at time 1 for both colour and
    // alpha. Blending would have given a purple with alpha 0.75.
    EXPECT_EQ(g.Evaluate(0.5f), Color(0, 0, 1, 0.5f));
}

TEST(DesignerData, GradientWithAWrongKeyWarnsAndKeepsTheRest) {
    testing_support::LogCapture log;
    nlohmann::json j = nlohmann::json::parse(R"({"colorKeys": [{"color": 5, "time": 0.5}], "mode": "Sideways"})");
    DataValue v(&j, "gradient");
    LoadContext ctx("test.json");
    Gradient g;
    FieldTraits<Gradient>::Read(v, g, ctx);
    // There are two faults, a number where a colour belongs and an unknown mode name. The key
    // survives with its time, and the mode stays at the default, Blend.
    EXPECT_GE(ctx.warningCount(), 2);
    ASSERT_EQ(g.colorKeys.size(), 1u);
    EXPECT_EQ(g.colorKeys[0].time, 0.5f);
    EXPECT_EQ(g.mode, GradientMode::Blend);
    EXPECT_TRUE(log.Contains("test.json"));
}

#include "UiFixture.h"

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace {

class ClickCounter : public Behaviour {
public:
    int count = 0;
    // Publishes Count under a name, which is how the onClick entry in the scene data below can
    // refer to it by a string.
    static void Describe(TypeInfo<ClickCounter>& t) { t.Operation("Count", &ClickCounter::Count); }
    void Count() { ++count; }
};

}  // namespace

// Makes the type known to the loader, so that "type": "ClickCounter" in the data can create one.
ENGINE_COMPONENT(ClickCounter)

using ui_testing::UiTest;

TEST_F(UiTest, CanvasFromSceneDataWiresItsButtonAndPlacesItsRects) {
    nlohmann::json j = nlohmann::json::parse(R"([
      { "name": "HUD", "components": [
          { "type": "RectTransform" },
          { "type": "Canvas", "sortingOrder": 5 },
          { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960] } ],
        "children": [
          { "name": "Next", "components": [
              { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                "sizeDelta": [200, 80], "anchoredPosition": [-20, 20] },
              { "type": "Image", "color": "#20A0FF" },
              { "type": "Button", "onClick": [ { "target": "Counter", "component": "ClickCounter", "operation": "Count" } ] } ] },
          { "name": "Label", "components": [
              { "type": "RectTransform" },
              { "type": "Text", "text": "<color=#FF0000>Hi</color>", "fontSize": 30, "alignment": "Center" } ] } ] },
      { "name": "Counter", "components": [ { "type": "ClickCounter" } ] }
    ])");
    DataValue v(&j, "objects");
    LoadContext ctx("hud.json");
    Scene* scene = world.world().GetSystem<engine::SceneManager>().GetActiveScene();
    std::vector<GameObject*> roots = SceneLoader::BuildRoots(v, scene, ctx);
    // The button in the first root names "Counter", which is the second root, so its target can be
    // bound only after both have been built. Waking comes last, so that components start with
    // their references in place.
    ctx.ResolveAll();
    SceneLoader::Wake(roots);
    EXPECT_EQ(ctx.warningCount(), 0);
    ASSERT_EQ(roots.size(), 2u);
    world.Step();

    auto* hud = roots[0]->GetComponent<Canvas>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->sortingOrder, 5);
    EXPECT_FLOAT_EQ(hud->scaleFactor(), 2.0f);  // 1080 x 1920 against 540 x 960
    Transform* next = roots[0]->transform().Find("Next");
    ASSERT_NE(next, nullptr);
    // Bottom-right corner, 20 reference units in: 40 pixels from the screen's corner.
    EXPECT_NEAR(next->position().x, 1080 - 40, 1e-3f);
    EXPECT_NEAR(next->position().y, 40, 1e-3f);
    EXPECT_EQ(next->gameObject().GetComponent<Image>()->color().ToHex(), "20A0FF");
    Text* label = roots[0]->transform().Find("Label")->gameObject().GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetParsedText(), "Hi");
    EXPECT_EQ(label->alignment, TextAlignment::Center);

    // At scale 2 the button of 200 x 80 covers x 640 to 1040 and y 40 to 200, so the point (980,
    // 60) is inside it.
    Tap({1080 - 100, 60});
    EXPECT_EQ(roots[1]->GetComponent<ClickCounter>()->count, 1);
}

TEST_F(UiTest, FillOriginsFromSceneDataBelongToTheirFillMethod) {
    nlohmann::json j = nlohmann::json::parse(R"([
      { "name": "Stock", "components": [
          { "type": "RectTransform", "sizeDelta": [40, 200] },
          { "type": "Image", "imageType": "Filled", "fillOrigin": "Top", "fillMethod": "Vertical", "fillAmount": 0.25 } ] },
      { "name": "Timer", "components": [
          { "type": "RectTransform", "sizeDelta": [100, 100] },
          { "type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": "Top" } ] },
      { "name": "Sideways", "components": [
          { "type": "RectTransform" },
          { "type": "Image", "imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": "Left" } ] },
      { "name": "PastTheEnd", "components": [
          { "type": "RectTransform" },
          { "type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 2 } ] },
      { "name": "ByNumber", "components": [
          { "type": "RectTransform" },
          { "type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 1 } ] }
    ])");
    DataValue v(&j, "objects");
    LoadContext ctx("bars.json");
    Scene* scene = world.world().GetSystem<engine::SceneManager>().GetActiveScene();
    std::vector<GameObject*> roots = SceneLoader::BuildRoots(v, scene, ctx);
    ctx.ResolveAll();
    SceneLoader::Wake(roots);
    ASSERT_EQ(roots.size(), 5u);
    auto origin = [&](int i) { return roots[i]->GetComponent<Image>()->fillOrigin; };
    // The same word gives different numbers: "Top" is 1 for the vertical fill and 2 for the radial
    // one. A name must therefore be looked up with the image's own fill method.
    EXPECT_EQ(origin(0), static_cast<int>(FillOriginVertical::Top));
    EXPECT_EQ(origin(1), static_cast<int>(FillOriginRadial::Top));
    // A name or number the method does not have falls back to origin 0, with one warning for each
    // of the two images. A valid number such as the 1 of "ByNumber" is taken as it is.
    EXPECT_EQ(origin(2), 0);
    EXPECT_EQ(origin(3), 0);
    EXPECT_EQ(origin(4), 1);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "Image 'Sideways': the Vertical fill has no origin \"Left\""));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "Image 'PastTheEnd': the Horizontal fill has no origin 2"));
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 2);

    // The stock bar's quarter is drawn at its top: the mesh's lowest point is
    // three quarters up its 200-unit rect.
    UIDrawList list;
    // Populate is called directly with a scale of 1, so no canvas or frame is needed to get the
    // mesh.
    roots[0]->GetComponent<Image>()->Populate(list, 1.0f);
    ASSERT_FALSE(list.vertices.empty());
    float lowest = list.vertices[0].position.y;
    for (const UIVertex& p : list.vertices) lowest = std::min(lowest, p.position.y);
    // The position is the centre of the 200-unit rect. The filled part starts 150 above the
    // bottom, which is 50 above the centre.
    EXPECT_NEAR(lowest - roots[0]->transform().position().y, 50.0f, 1e-3f);

    // Switching the method under an origin it lacks is reported once, and the
    // fill starts from the method's first origin.
    Image& timer = *roots[1]->GetComponent<Image>();
    // Writing the field directly leaves fillOrigin at 2, the radial Top, while the vertical fill
    // knows just 0 and 1. The mismatch is therefore noticed when the mesh is built. Two calls
    // raise the warning count by one, from 2 to 3.
    timer.fillMethod = FillMethod::Vertical;
    timer.Populate(list, 1.0f);
    timer.Populate(list, 1.0f);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 3);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "it fills from Bottom"));
    // A refused name returns false. "Right" does not belong to the vertical fill, while "Top" does
    // and stores 1.
    EXPECT_FALSE(timer.SetFillOrigin("Right"));
    EXPECT_TRUE(timer.SetFillOrigin("Top"));
    EXPECT_EQ(timer.fillOrigin, 1);
}
