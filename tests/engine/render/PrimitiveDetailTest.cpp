/*
 * Checks that round primitives cut into fewer segments and rings keep their shape, and that small
 * objects are drawn with such cuts. Mesh::DetailForSize turns a size into a PrimitiveDetail, and
 * Mesh::Primitive turns a shape and detail into a shared mesh, which is why the tests can compare
 * mesh pointers. A MeshFilter picks between its own detail, one chosen by size and the full one.
 * The last test renders real frames and compares the vertex counts of both ways of drawing.
 */
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/DataValue.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

using namespace engine;
using testing_support::TestWorld;

namespace {

// How far a vertex is from the shape's true surface (sphere of diameter 1;
// capsule and cylinder 2 high and 1 wide along y).
float OffSurface(PrimitiveType type, const Vector3& p) {
    float radial = std::sqrt(p.x * p.x + p.z * p.z);
    switch (type) {
        case PrimitiveType::Sphere: return std::abs(glm::length(p) - 0.5f);
        // The nearer of side and cap counts. The cap centre (0, 1, 0) is 0.5 from the side but 0
        // from the cap, so it is on the surface.
        case PrimitiveType::Cylinder:
            // The side, or a cap disc.
            return std::min(std::abs(radial - 0.5f), std::abs(std::abs(p.y) - 1.0f) + std::max(0.0f, radial - 0.5f));
        case PrimitiveType::Capsule: {
            // The nearest point on the capsule's core, a segment from y -0.5 to 0.5; the surface
            // is everywhere 0.5 from it. The pole at y 1 clamps to 0.5 and measures exactly 0.5.
            Vector3 axis(0.0f, std::clamp(p.y, -0.5f, 0.5f), 0.0f);
            return std::abs(glm::length(p - axis) - 0.5f);
        }
        default: return 0.0f;
    }
}

}  // namespace

TEST(PrimitiveDetail, EveryCutOfARoundShapeLiesOnItsSurfaceFacesOutAndFillsTheSameBox) {
    const PrimitiveType round[] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
    // The first four run from fine to coarse, as the falling vertex count below requires. The last
    // is finer than all of them and is kept out of that comparison.
    const PrimitiveDetail details[] = {{24, 16}, {16, 10}, {10, 6}, {3, 2}, {96, 64}};
    for (PrimitiveType type : round) {
        const Mesh* full = Mesh::Primitive(type);
        // Larger than any vertex count here, so the first cut passes.
        int previous = 1 << 30;
        for (PrimitiveDetail d : details) {
            SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << ", " << d.segments << " x " << d.rings);
            const Mesh* mesh = Mesh::Primitive(type, d);
            ASSERT_TRUE(mesh);
            EXPECT_EQ(Mesh::Primitive(type, d), mesh) << "one mesh a shape and detail, shared";
            for (const Vector3& v : mesh->vertices()) EXPECT_LT(OffSurface(type, v), 1e-4f) << v.x << "," << v.y << "," << v.z;
            for (const Vector3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
            // Clockwise fronts (the engine's winding) point away from the axis.
            const auto& idx = mesh->GetTriangles(0);
            ASSERT_FALSE(idx.empty());
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                const Vector3 &a = mesh->vertices()[idx[i]], &b = mesh->vertices()[idx[i + 1]], &c = mesh->vertices()[idx[i + 2]];
                Vector3 centre = (a + b + c) / 3.0f, out = centre;
                // Outward is measured from the core segment, not from the centre: a triangle at y
                // 0.8 keeps 0.3 of its height, while one on the straight side keeps none.
                if (type == PrimitiveType::Capsule) out.y -= std::clamp(centre.y, -0.5f, 0.5f);
                // A triangle lying at y 1 or -1 belongs to a cap and must face along y; the others
                // must face straight out from the axis.
                if (type == PrimitiveType::Cylinder)
                    out = std::abs(centre.y) > 0.999f ? Vector3(0.0f, centre.y, 0.0f) : Vector3(centre.x, 0.0f, centre.z);
                // The cross product of two edges gives the side the winding faces. A negative dot
                // product would mean a triangle turned inwards, and zero one without area.
                EXPECT_GT(glm::dot(glm::cross(b - a, c - a), out), 0.0f) << "triangle " << i / 3;
            }
            Vector3 size = mesh->bounds().size();
            // A coarse cut touches the full box along y and at least within cos(180/segments) across.
            EXPECT_NEAR(size.y, full->bounds().size().y, 1e-4f);
            // With 3 segments cos 60° allows half the full width; with 24 the mesh must reach
            // about 99% of it.
            EXPECT_GE(size.x, full->bounds().size().x * std::cos(Mathf::PI / static_cast<float>(d.segments)) - 1e-4f);
            EXPECT_LE(size.x, full->bounds().size().x + 1e-4f);
            if (d.segments <= 24) {
                EXPECT_LT(mesh->vertexCount(), previous) << "a coarser cut has fewer vertices";
                previous = mesh->vertexCount();
            }
        }
        EXPECT_EQ(Mesh::Primitive(type, PrimitiveDetail{}), full) << "the full detail is the shape everyone had";
        // Out-of-range details are brought to the limits before the mesh is looked up, so they
        // yield the very same pointer as the limits, not just an equal mesh.
        EXPECT_EQ(Mesh::Primitive(type, {1000, 1000}), Mesh::Primitive(type, {PrimitiveDetail::kMaxSegments, PrimitiveDetail::kMaxRings}));
        EXPECT_EQ(Mesh::Primitive(type, {0, -5}), Mesh::Primitive(type, {PrimitiveDetail::kMinSegments, PrimitiveDetail::kMinRings}));
    }
    // Flat shapes have no detail to choose.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube, {3, 2}), Mesh::Primitive(PrimitiveType::Cube));
}

TEST(PrimitiveDetail, DefaultsKeepTheOutlineWithinAPixelAtTheGamesSizes) {
    // A unit is about 90 pixels where the shop's and levels' cameras stand on a
    // 720 x 1280 frame; allow a little more for the closest shots.
    const float pixelsPerUnit = 120.0f;
    // Must stay in rising order, because each size is compared with the segments of the one
    // before.
    const float sizes[] = {0.06f, 0.2f, 0.24f, 0.36f, 0.6f, 0.8f, 1.0f, 1.5f, 3.0f, 12.0f};
    int previousSegments = 0;
    for (float size : sizes) {
        SCOPED_TRACE(size);
        PrimitiveDetail d = Mesh::DetailForSize(size);
        float radiusPixels = 0.5f * size * pixelsPerUnit;
        // The middle of a straight edge falls short of the true circle by r(1 -
        // cos(180/segments)). A size of 0.36 has a radius of 21.6 pixels, so 12 segments would
        // stray by about 0.74 of a pixel.
        float stray = radiusPixels * (1.0f - std::cos(Mathf::PI / static_cast<float>(d.segments)));
        if (d != PrimitiveDetail{}) EXPECT_LT(stray, 1.0f) << d.segments << " segments";  // else as it always was
        EXPECT_GE(d.segments, previousSegments) << "a larger shape never gets a coarser cut";
        EXPECT_GE(d.rings * 2, d.segments) << "rings keep up with segments (a pole to pole half circle)";
        previousSegments = d.segments;
    }
    EXPECT_EQ(Mesh::DetailForSize(3.0f), PrimitiveDetail{}) << "machine-sized shapes keep today's detail";
    // Doubling one side and adding 1 to the other expresses "at most half" in whole numbers with a
    // strict comparison.
    EXPECT_LT(Mesh::Primitive(PrimitiveType::Sphere, Mesh::DetailForSize(0.36f))->vertexCount() * 2,
              Mesh::Primitive(PrimitiveType::Sphere)->vertexCount() + 1)
        << "a character's head costs at most half the vertices it did";
}

TEST(PrimitiveDetail, AFiltersOwnDetailHoldsAndOutOfRangeValuesAreBroughtInWithAWarning) {
    TestWorld t;
    GameObject& go = t.Create("Ball");
    MeshFilter& f = go.AddComponent<MeshFilter>();
    // The segments are within range and must be kept; the rings are above the maximum and must be
    // clamped with a warning that names them.
    nlohmann::json j = nlohmann::json::parse(R"({"primitive": "Sphere", "segments": 6, "rings": 500})");
    LoadContext ctx("test.json");
    SceneLoader::ReadComponent(f, DataValue(&j, "filter"), ctx);
    EXPECT_EQ(f.segments, 6);
    EXPECT_EQ(f.rings, PrimitiveDetail::kMaxRings);
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "rings"));
    // Once the filter has its own detail, neither the size nor the choice by size may change the
    // mesh.
    for (float size : {0.1f, 0.5f, 10.0f})
        for (bool bySize : {true, false})
            EXPECT_EQ(f.drawnMesh(size, bySize), Mesh::Primitive(PrimitiveType::Sphere, {6, PrimitiveDetail::kMaxRings}));
    // Zero in both fields leaves the choice open: by size when the second argument is true,
    // otherwise full detail.
    f.segments = 0;
    f.rings = 0;
    EXPECT_EQ(f.drawnMesh(0.36f, true), Mesh::Primitive(PrimitiveType::Sphere, Mesh::DetailForSize(0.36f)));
    EXPECT_EQ(f.drawnMesh(0.36f, false), Mesh::Primitive(PrimitiveType::Sphere));
    EXPECT_EQ(f.sharedMesh(), Mesh::Primitive(PrimitiveType::Sphere)) << "what physics and tools read stays the same";
    Mesh own("Own");
    f.SetSharedMesh(&own);
    EXPECT_EQ(f.drawnMesh(0.36f, true), &own) << "a mesh asset is drawn as it is";
}

TEST(PrimitiveDetail, SmallShapesSendFewerVerticesAndTheOldWayStillDrawsThemInFull) {
    // Set before the display is created, so that Mesa leaves its on-disk shader cache alone from
    // the start.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    TestWorld t;
    DisplayOptions o;
    o.mode = DisplayMode::Offscreen;
    o.width = 64;
    o.height = 64;
    auto display = Display::Create(o);
    ASSERT_TRUE(display->hasGraphics());
    Screen::Set(64, 64, 0.0f);
    GameObject& cam = t.Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 0, -6});
    cam.AddComponent<Camera>();
    Material m("Lit");
    // Neither ball is moved, so the small one sits inside the large one. It still counts, because
    // verticesDrawn covers what is sent and not what can be seen.
    for (float scale : {0.36f, 3.0f}) {
        GameObject& go = t.Create("Ball");
        go.transform().SetLocalScale(Vector3(scale));
        go.AddComponent<MeshFilter>().primitive = "Sphere";
        go.AddComponent<MeshRenderer>().SetSharedMaterial(&m);
    }
    auto& render = t.world().GetSystem<RenderSystem>();
    t.Step();
    const long full = Mesh::Primitive(PrimitiveType::Sphere)->vertexCount();
    // The ball of scale 3 gets full detail and only the one of 0.36 a coarser cut.
    EXPECT_EQ(render.verticesDrawn(),
              full + Mesh::Primitive(PrimitiveType::Sphere, Mesh::DetailForSize(0.36f))->vertexCount());
    // Switches the choice by size off, so both balls are sent in full.
    render.options = RenderOptions::AsBefore();
    t.Step();
    EXPECT_EQ(render.verticesDrawn(), 2 * full);
}
