/*
 * Renders a row of static cubes off screen and checks that batching them saves draw calls without
 * changing the picture. Row holds the display, world, materials and cubes; a test steps it, alters
 * a part or the root, steps again and reads colours back through At. Drawing with
 * RenderOptions::AsBefore, one part at a time, gives the reference image.
 */
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace engine;
using testing_support::TestWorld;

namespace {

// With an orthographic size of 2 the view is 4 units high and 9 wide, so a unit is 10 pixels. The
// cubes are 10 pixels wide with 20 pixels of black between them.
constexpr int kWidth = 90, kHeight = 40;

// Three red static cubes in a row under one root, and a grey one that is not
// static, seen from the front on an off-screen frame with a black background.
struct Row {
    // Declared before the world, so it is destroyed after it.
    std::unique_ptr<Display> display;
    TestWorld t;
    Material red{"Unlit"}, blue{"Unlit"}, grey{"Unlit"};
    GameObject* root = nullptr;
    std::array<MeshRenderer*, 3> parts{};
    MeshRenderer* loose = nullptr;

    // Nothing is drawn here: the first Step of a test renders the first frame, so a test can still
    // change parts before they are first seen.
    Row() {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        DisplayOptions o;
        o.mode = DisplayMode::Offscreen;
        o.width = kWidth;
        o.height = kHeight;
        display = Display::Create(o);
        Screen::Set(kWidth, kHeight, 0.0f);
        red.SetColor(Color(1, 0, 0, 1));
        blue.SetColor(Color(0, 0, 1, 1));
        grey.SetColor(Color(0.5f, 0.5f, 0.5f, 1));
        GameObject& cam = t.Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 0, -10});
        Camera& camera = cam.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = Color::Black();
        camera.orthographic = true;
        camera.orthographicSize = 2.0f;
        root = &t.Create("Room");
        // Places the cubes at x -3, 0 and 3, the points the tests sample.
        for (int i = 0; i < 3; ++i) parts[static_cast<size_t>(i)] = &Cube(-3.0f + 3.0f * static_cast<float>(i), &red, true);
        loose = &Cube(0.0f, &grey, false);
        // Raised to cover y 1 to 2, clear of the red row at -0.5 to 0.5, so it never hides a
        // sampled point.
        loose->transform().SetLocalPosition({0, 1.5f, 0});
    }

    // Every cube hangs under the same root, so only the static flag and the material decide
    // whether it can join the red batch.
    MeshRenderer& Cube(float x, Material* material, bool isStatic) {
        GameObject& go = t.Create("Part", &root->transform());
        go.transform().SetLocalPosition({x, 0, 0});
        go.AddComponent<MeshFilter>().primitive = "Cube";
        auto& r = go.AddComponent<MeshRenderer>();
        r.isStatic = isStatic;
        r.SetSharedMaterial(material);
        return r;
    }

    RenderSystem& render() { return t.world().GetSystem<RenderSystem>(); }

    // The colour where a world point is drawn.
    std::array<int, 3> At(Vector3 world) {
        // Screen points run up from the bottom while ReadPixels starts with the top row, hence the
        // flip. The world origin lands on (45, 20), which is row 19 and byte (19 * 90 + 45) * 4 =
        // 7020. The point must lie inside the frame.
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        auto px = display->ReadPixels();
        size_t i = (static_cast<size_t>(kHeight - 1 - static_cast<int>(s.y)) * kWidth + static_cast<size_t>(s.x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
};

const std::array<int, 3> kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

}  // namespace

TEST(StaticBatch, StaticPartsUnderOneRootWithOneMaterialAreOneDraw) {
    Row row;
    ASSERT_TRUE(row.display->hasGraphics()) << "no off-screen GL context on this machine";
    row.t.Step();
    EXPECT_EQ(row.render().drawCalls(), 2) << "the three red cubes together, the grey one on its own";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row.At({-3.0f + 3.0f * static_cast<float>(i), 0, 0}), kRed) << i;
    auto batched = row.display->ReadPixels();
    // Turns batching off, so each of the four cubes costs its own draw. Comparing all the pixels
    // also covers edges that the sampled points miss.
    row.render().options = RenderOptions::AsBefore();
    row.t.Step();
    EXPECT_EQ(row.render().drawCalls(), 4);
    EXPECT_EQ(row.display->ReadPixels(), batched) << "the same picture drawn one part at a time";
}

// Whatever the game does to a static part shows as it would without batching.
TEST(StaticBatch, APartThatIsHiddenRematerialedOrMovedShowsSoOnTheNextFrame) {
    // Each case pairs one change with the colours expected at the centres of the three places. A
    // zero redAt or blackAt means no extra check, so the origin cannot be used as one; the middle
    // entry of expected covers it.
    const struct {
        const char* what;
        std::function<void(Row&)> change;
        std::array<std::array<int, 3>, 3> expected;  // at the three places, left to right
        Vector3 redAt{0.0f}, blackAt{0.0f};           // further checks, when not zero
    } cases[] = {
        {"its renderer disabled", [](Row& r) { r.parts[1]->SetEnabled(false); }, {kRed, kBlack, kRed}},
        {"its object deactivated", [](Row& r) { r.parts[1]->gameObject().SetActive(false); }, {kRed, kBlack, kRed}},
        {"its object destroyed", [](Row& r) { Destroy(&r.parts[1]->gameObject()); }, {kRed, kBlack, kRed}},
        {"the root deactivated", [](Row& r) { r.root->SetActive(false); }, {kBlack, kBlack, kBlack}},
        {"another material", [](Row& r) { r.parts[1]->SetSharedMaterial(&r.blue); }, {kRed, kBlue, kRed}},
        {"its own material instance tinted", [](Row& r) { r.parts[1]->material()->SetColor(Color(0, 0, 1, 1)); },
         {kRed, kBlue, kRed}},
        {"another mesh", [](Row& r) { r.parts[1]->GetComponent<MeshFilter>()->primitive = "Sphere"; },
         {kRed, kRed, kRed}, Vector3(0.0f), {0.45f, 0.45f, 0}},  // the cube's corner is not the ball's
        {"moved on its own", [](Row& r) { r.parts[1]->transform().SetLocalPosition({0, -1.2f, 0}); },
         {kRed, kBlack, kRed}, {0, -1.2f, 0}},
        {"the shared material recoloured", [](Row& r) { r.red.SetColor(Color(0, 0, 1, 1)); }, {kBlue, kBlue, kBlue}},
    };
    // A fresh Row for each case keeps one change from leaking into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Row row;
        ASSERT_TRUE(row.display->hasGraphics()) << "no off-screen GL context on this machine";
        row.t.Step();
        // This point is inside the cube but about 0.64 from its centre, outside a ball of radius
        // 0.5. It has to be red now for the mesh case to prove anything by finding it black later.
        EXPECT_EQ(row.At({0.45f, 0.45f, 0}), kRed);
        c.change(row);
        row.t.Step(2);  // a destruction is done at the end of a frame
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(row.At({-3.0f + 3.0f * static_cast<float>(i), 0, 0}), c.expected[static_cast<size_t>(i)]) << i;
        if (c.redAt != Vector3(0.0f)) EXPECT_EQ(row.At(c.redAt), kRed);
        if (c.blackAt != Vector3(0.0f)) EXPECT_EQ(row.At(c.blackAt), kBlack);
        // Brought back, it is drawn as before (a moved part stays on its own, in its new place).
        if (std::string(c.what) == "its renderer disabled") {
            row.parts[1]->SetEnabled(true);
            row.t.Step();
            EXPECT_EQ(row.At({0, 0, 0}), kRed);
            // Two draws again show that the part has rejoined the batch and is not merely drawn on
            // its own.
            EXPECT_EQ(row.render().drawCalls(), 2);
        }
    }
}

TEST(StaticBatch, TheBatchFollowsItsRootAndTakesPartsThatShowLater) {
    Row row;
    ASSERT_TRUE(row.display->hasGraphics()) << "no off-screen GL context on this machine";
    row.parts[2]->gameObject().SetActive(false);  // a locked machine: not shown at load
    row.t.Step();
    // Only the root moves, so the batch has to follow its transform, while the third part joins in
    // the same frame.
    row.root->transform().SetPosition({0, -1.0f, 0});
    row.parts[2]->gameObject().SetActive(true);  // bought
    row.t.Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row.At({-3.0f + 3.0f * static_cast<float>(i), -1.0f, 0}), kRed) << i;
    // The first cube covered y 0.3 before the move and now spans -1.5 to -0.5, so red here would
    // be a batch drawn at its old place.
    EXPECT_EQ(row.At({-3.0f, 0.3f, 0}), kBlack) << "nothing left where the row was";
}
