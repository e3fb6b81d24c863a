/*
 * Checks cameras, lights, mesh renderers, outlines and materials as components of a test world.
 * The drawing tests create an off-screen display, set the global Screen to the same size, build a
 * small scene, step the world once per wanted frame and then read pixels back. The remaining tests
 * need no display and check projection arithmetic, material instancing and primitive lookup
 * directly. Screen is shared by the whole process, so each test that changes it does so through a
 * scope object that puts the old values back.
 */
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSystem.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Sets the global screen size for one test. The member initialisers run before the constructor
// body, so they capture the old size and dpi, which the destructor restores even when an ASSERT
// leaves the test early.
struct ScreenScope {
    int w = Screen::width(), h = Screen::height();
    float dpi = Screen::dpi();
    ScreenScope(int width, int height) { Screen::Set(width, height, 0.0f); }
    ~ScreenScope() { Screen::Set(w, h, dpi); }
};

// The solid background gives every pixel that no mesh covers a known colour to compare with.
Camera& MakeCamera(TestWorld& t, Vector3 position, Color background) {
    GameObject& go = t.Create("Main Camera");
    go.tag = "MainCamera";
    go.transform().SetPosition(position);
    Camera& cam = go.AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = background;
    return cam;
}

// The renderer keeps the material pointer rather than a copy, so the material has to live as long
// as frames are drawn with it.
MeshRenderer& MakeCube(TestWorld& t, Vector3 position, Material* material, const char* name = "Cube") {
    GameObject& go = t.Create(name);
    go.transform().SetPosition(position);
    go.AddComponent<MeshFilter>().primitive = "Cube";
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(material);
    return r;
}

// Pixels are four bytes each, in rows from the top; the fourth byte is dropped. In a 60 wide image
// the pixel at x 30, y 50 starts at byte (50 * 60 + 30) * 4 = 12120. The caller must keep x and y
// inside the image, since nothing is checked here.
std::array<int, 3> PixelAt(const std::vector<uint8_t>& px, int w, int x, int yFromTop) {
    size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

}  // namespace

TEST(RenderComponents, RedCubeSceneSeenByTheMainCamera) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    TestWorld t;
    DisplayOptions o;
    o.mode = DisplayMode::Offscreen;
    o.width = 60;
    o.height = 100;
    auto display = Display::Create(o);
    ASSERT_TRUE(display->hasGraphics());
    ScreenScope screen(60, 100);
    // The cube's front face is 3.5 units away, where the view is about 2 units high to each side
    // of the centre. The cube reaches only 0.5, so the corners show the background.
    MakeCamera(t, {0, 0, -4}, Color(0, 0, 1, 1));
    GameObject& sun = t.Create("Sun");
    sun.transform().SetRotation(QuaternionFromEuler({0, 0, 0}));  // shining along +z, onto the cube's front
    sun.AddComponent<Light>();
    Material red("Lit");
    red.SetColor(Color(1, 0, 0, 1));
    MakeCube(t, {0, 0, 0}, &red);
    t.Step();
    auto px = display->ReadPixels();
    auto centre = PixelAt(px, 60, 30, 50);
    // Lighting scales the colour, so the centre is compared with limits, while the unlit
    // background in the corners must match exactly.
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 30);
    EXPECT_LT(centre[2], 30);
    for (auto [x, y] : {std::pair{0, 0}, {59, 0}, {0, 99}, {59, 99}}) {
        auto k = PixelAt(px, 60, x, y);
        EXPECT_EQ(k[0], 0);
        EXPECT_EQ(k[2], 255);
    }
    // One step of the world has to draw exactly one frame.
    EXPECT_EQ(t.world().GetSystem<RenderSystem>().framesDrawn(), 1);
    EXPECT_EQ(t.log().Count(LogLevel::Error), 0);
}

TEST(RenderComponents, CullingMaskDisabledRendererAndOverlayStack) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    TestWorld t;
    DisplayOptions o;
    o.mode = DisplayMode::Offscreen;
    o.width = 60;
    o.height = 100;
    auto display = Display::Create(o);
    ASSERT_TRUE(display->hasGraphics());
    ScreenScope screen(60, 100);
    Camera& main = MakeCamera(t, {0, 0, -4}, Color(0, 0, 0, 1));
    // A mask has one bit per layer: bit 0 lets this camera see layer 0 only, so the cube on layer
    // 5 is skipped.
    main.cullingMask = LayerMask{1u << 0};
    Material green("Unlit");
    green.SetColor(Color(0, 1, 0, 1));
    MeshRenderer& cube = MakeCube(t, {0, 0, 0}, &green);
    cube.gameObject().SetLayer(5);  // not seen by the main camera...
    GameObject& overlayGo = t.Create("Overlay Camera");
    overlayGo.transform().SetPosition({0, 0, -4});
    Camera& overlay = overlayGo.AddComponent<Camera>();
    overlay.renderType = CameraRenderType::Overlay;
    overlay.cullingMask = LayerMask{1u << 5};
    // The overlay camera exists and its mask matches the cube, yet the centre must stay black: an
    // overlay draws only as part of another camera's stack.
    t.Step();
    EXPECT_EQ(PixelAt(display->ReadPixels(), 60, 30, 50)[1], 0);
    main.cameraStack.push_back(&overlay);  // ...but by the overlay stacked on it
    t.Step();
    EXPECT_EQ(PixelAt(display->ReadPixels(), 60, 30, 50)[1], 255);
    // The overlay camera has no "MainCamera" tag, so it must not be picked even though it is also
    // active.
    EXPECT_EQ(Camera::main(), &main);
    cube.SetEnabled(false);
    t.Step();
    EXPECT_EQ(PixelAt(display->ReadPixels(), 60, 30, 50)[1], 0);
}

TEST(RenderComponents, OutlineDrawsARimAroundTheMesh) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    TestWorld t;
    DisplayOptions o;
    o.mode = DisplayMode::Offscreen;
    o.width = 100;
    o.height = 100;
    auto display = Display::Create(o);
    ASSERT_TRUE(display->hasGraphics());
    ScreenScope screen(100, 100);
    MakeCamera(t, {0, 0, -4}, Color(0, 0, 0, 1));
    Material blue("Unlit");
    blue.SetColor(Color(0, 0, 1, 1));
    MeshRenderer& cube = MakeCube(t, {0, 0, 0}, &blue);
    Outline& outline = cube.gameObject().AddComponent<Outline>();
    outline.outlineColor = Color(1, 1, 0, 1);
    outline.outlineWidth = 6.0f;
    t.Step();
    auto px = display->ReadPixels();
    // The outline must surround the mesh without covering it.
    EXPECT_EQ(PixelAt(px, 100, 50, 50)[2], 255);  // the mesh itself in the middle
    // Counts pure yellow pixels along the middle row, which crosses the left and right rims. About
    // 12 are expected; 8 leaves room for rasterisation.
    int rim = 0;
    for (int x = 0; x < 100; ++x) {
        auto p = PixelAt(px, 100, x, 50);
        if (p[0] == 255 && p[1] == 255 && p[2] == 0) ++rim;
    }
    EXPECT_GE(rim, 8);  // two rims of about six pixels
    outline.SetEnabled(false);
    t.Step();
    px = display->ReadPixels();
    rim = 0;
    // Red alone is enough here, because neither the blue cube nor the black background has any.
    for (int x = 0; x < 100; ++x)
        if (PixelAt(px, 100, x, 50)[0] == 255) ++rim;
    EXPECT_EQ(rim, 0);
}

TEST(Camera, WorldToScreenPointAndBackOfKnownPoints) {
    TestWorld t;
    ScreenScope screen(720, 1280);
    GameObject& go = t.Create("Camera");
    Camera& cam = go.AddComponent<Camera>();  // at the origin, looking along +z, 60 degrees high
    Vector3 centre = cam.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // Half the view height at distance 10: 10 * tan(30°) = 5.77. Times the aspect 720 / 1280 it
    // gives a half width of 3.25, so this point is the top right corner of the view and must land
    // on (720, 1280), with y counted from the bottom.
    float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    Vector3 topRight = cam.WorldToScreenPoint({top * 720.0f / 1280.0f, top, 10});
    EXPECT_NEAR(topRight.x, 720.0f, 1e-2f);
    EXPECT_NEAR(topRight.y, 1280.0f, 1e-2f);
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind
    // The z of a screen point is the distance in front of the camera in world units, so passing 10
    // again must return the starting point.
    Vector3 back = cam.ScreenToWorldPoint({topRight.x, topRight.y, 10});
    EXPECT_NEAR(back.x, top * 720.0f / 1280.0f, 1e-3f);
    EXPECT_NEAR(back.y, top, 1e-3f);
    // The ray starts on the near plane, not at the camera, which is why its origin z equals
    // nearClipPlane.
    Ray ray = cam.ScreenPointToRay({360, 640, 0});
    EXPECT_NEAR(ray.origin.z, cam.nearClipPlane, 1e-4f);
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);

    // Turned and moved: a point straight ahead still lands in the middle.
    go.transform().SetPosition({5, 2, 0});
    go.transform().SetRotation(QuaternionFromEuler({0, 90, 0}));  // now facing +x
    Vector3 ahead = cam.WorldToScreenPoint({15, 2, 0});
    EXPECT_NEAR(ahead.x, 360.0f, 1e-2f);
    EXPECT_NEAR(ahead.y, 640.0f, 1e-2f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(cam.WorldToScreenPoint({15, 2, -1}).x, 360.0f);  // -z is to the right when facing +x

    cam.orthographic = true;
    cam.orthographicSize = 5.0f;
    go.transform().SetPosition({0, 0, 0});
    go.transform().SetRotation(Quaternion(1, 0, 0, 0));
    // The orthographic size is half the view height, so y = 5 is the top edge at whatever depth; z
    // = 3 has no influence.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 5, 3}).y, 1280.0f, 1e-2f);
    // The bottom left pixel moves the ray's origin to y = -5 while its direction stays parallel to
    // the view axis, unlike in perspective.
    Ray down = cam.ScreenPointToRay({0, 0, 0});
    EXPECT_NEAR(down.origin.y, -5.0f, 1e-3f);
    EXPECT_NEAR(down.direction.z, 1.0f, 1e-5f);
}

TEST(Renderer, MaterialInstanceLeavesTheSharedMaterialAlone) {
    TestWorld t;
    Material shared("Lit");
    shared.name = "Paint";
    shared.SetColor(Color(0, 0, 1, 1));
    MeshRenderer& a = MakeCube(t, {0, 0, 0}, &shared, "A");
    MeshRenderer& b = MakeCube(t, {2, 0, 0}, &shared, "B");
    // The first call clones the shared material and puts the clone in this renderer's slot. From
    // then on the slot no longer follows the shared one.
    Material* mine = a.material();
    ASSERT_NE(mine, &shared);
    EXPECT_EQ(mine->name, "Paint (Instance)");
    EXPECT_EQ(a.material(), mine);  // made once, then kept
    mine->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(shared.color(), Color(0, 0, 1, 1));
    EXPECT_EQ(b.sharedMaterial(), &shared);
    // SlotMaterial only looks and makes no instance, so b is still on the shared material when the
    // keyword is enabled below.
    EXPECT_EQ(b.SlotMaterial(0)->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(a.SlotMaterial(0), mine);
    // Changing the shared material reaches every renderer still on it.
    shared.EnableKeyword("_EMISSION");
    EXPECT_TRUE(b.SlotMaterial(0)->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(mine->IsKeywordEnabled("_EMISSION"));

    Material second("Unlit");
    b.SetSharedMaterials({&shared, &second});
    auto instances = b.materials();
    ASSERT_EQ(instances.size(), 2u);
    instances[1]->SetFloat("_Amplitude1", 2.0f);
    EXPECT_FLOAT_EQ(second.GetFloat("_Amplitude1"), 0.0f);
    // Asking for materials() instanced both slots at once, and sharedMaterials() now reports the
    // instances instead of the assets.
    EXPECT_EQ(b.sharedMaterials()[1], instances[1]);
    b.SetMaterial(&shared);  // assigning puts the asset itself back
    EXPECT_EQ(b.SlotMaterial(0), &shared);
}

TEST(MeshFilter, UnknownPrimitiveWarnsAndDrawsNothing) {
    TestWorld t;
    GameObject& go = t.Create("Thing");
    MeshFilter& f = go.AddComponent<MeshFilter>();
    f.primitive = "Teapot";
    // The name is looked up when the mesh is asked for, so correcting the field below is enough to
    // get a mesh.
    EXPECT_EQ(f.sharedMesh(), nullptr);
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "unknown primitive 'Teapot'"));
    f.primitive = "Sphere";
    EXPECT_EQ(f.sharedMesh(), Mesh::Primitive(PrimitiveType::Sphere));
    // mesh() makes a private copy on first use and then keeps returning it, so edits cannot reach
    // the built-in primitive shared by others.
    Mesh* own = f.mesh();
    EXPECT_NE(own, Mesh::Primitive(PrimitiveType::Sphere));
    EXPECT_EQ(own->vertexCount(), Mesh::Primitive(PrimitiveType::Sphere)->vertexCount());
    EXPECT_EQ(f.mesh(), own);
}

TEST(RenderComponents, RenderersOutsideTheViewAreNotDrawn) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    TestWorld t;
    DisplayOptions o;
    o.mode = DisplayMode::Offscreen;
    o.width = 40;
    o.height = 40;
    auto display = Display::Create(o);
    ASSERT_TRUE(display->hasGraphics());
    ScreenScope screen(40, 40);
    MakeCamera(t, {0, 0, -4}, Color(0, 0, 0, 1));
    Material m("Unlit");
    MakeCube(t, {0, 0, 0}, &m, "Seen");
    MakeCube(t, {50, 0, 0}, &m, "Right");
    MakeCube(t, {0, 0, -10}, &m, "Behind");
    MakeCube(t, {0, 0, 2000}, &m, "Beyond the far plane");
    t.Step();
    // Only "Seen" is inside the view. At distance 4 the view reaches about 2.3 units sideways, far
    // short of 50, and the other two are behind the camera and past its far plane.
    EXPECT_EQ(t.world().GetSystem<RenderSystem>().drawCalls(), 1);
}

TEST(Camera, ViewportRectPlacesScreenPoints) {
    TestWorld t;
    ScreenScope screen(720, 1280);
    Camera& cam = t.Create("Camera").AddComponent<Camera>();
    // The rect is in fractions of the screen with y from the bottom: x starts at 0.5 * 720 = 360
    // and the size is 360 by 640. The middle of the view is therefore 360 + 180 = 540, 0 + 320 =
    // 320, and the aspect comes from this rect, not the screen.
    cam.SetViewportRect({0.5f, 0.0f, 0.5f, 0.5f});  // the lower-right quarter
    EXPECT_EQ(cam.pixelRect(), Rect(360, 0, 360, 640));
    Vector3 p = cam.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(p.x, 540.0f, 1e-3f);
    EXPECT_NEAR(p.y, 320.0f, 1e-3f);
    EXPECT_NEAR(cam.aspect(), 360.0f / 640.0f, 1e-6f);
}
