#include "framework/tools/Gizmos.h"

#include "engine/core/Transform.h"
#include "engine/render/DebugDraw.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

using namespace Brackwell::Utilities::Debuggers;
using engine::DebugDraw;
using engine::Vector3;

namespace {

class GizmosTest : public ::testing::Test {
protected:
    // A marker on an object moved, turned and stretched, so the shapes must
    // follow its matrix.
    template <class G>
    G& Place() {
        auto& go = world.Create("Marker");
        go.transform().SetPosition({3.0f, 1.0f, -2.0f});
        go.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        go.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        G& gizmo = go.AddComponent<G>();
        gizmo.color = {0.0f, 0.5f, 1.0f, 1.0f};
        return gizmo;
    }
    static Vector3 Point(const engine::LineVertex& v) { return v.position; }
    // Debug shapes live for the whole process and nothing advances them
    // without a renderer: a step's shapes are those added after `before`.
    static std::vector<engine::LineVertex> LinesSince(size_t before) {
        const auto& all = DebugDraw::Lines();
        return {all.begin() + static_cast<long>(before), all.end()};
    }
    static std::vector<DebugDraw::Solid> SolidsSince(size_t before) {
        const auto& all = DebugDraw::Solids();
        return {all.begin() + static_cast<long>(before), all.end()};
    }

    testing_support::TestWorld world;
};

}  // namespace

TEST_F(GizmosTest, WireShapesAreLinesInTheObjectsSpaceInItsColour) {
    DebugDraw::SetEnabled(true);
    GizmoWireSphere& sphere = Place<GizmoWireSphere>();
    sphere.radiusMultiplier = 1.5f;
    size_t before = DebugDraw::Lines().size();
    world.Step();
    const auto lines = LinesSince(before);
    ASSERT_FALSE(lines.empty());
    for (const auto& v : lines) {
        // Radius 1.5 scaled by 2 about the object's place.
        EXPECT_NEAR(glm::length(Point(v) - Vector3(3.0f, 1.0f, -2.0f)), 3.0f, 1e-4f);
        EXPECT_EQ(v.color, sphere.color);
    }
    sphere.gameObject().SetActive(false);

    Place<GizmoWireCube>();
    before = DebugDraw::Lines().size();
    world.Step();
    const auto cubeLines = LinesSince(before);
    ASSERT_EQ(cubeLines.size(), 24u);  // 12 edges
    for (const auto& v : cubeLines) {
        Vector3 d = Point(v) - Vector3(3.0f, 1.0f, -2.0f);
        // Corners of a 2-unit cube: one unit off the centre along every axis.
        EXPECT_NEAR(std::abs(d.x), 1.0f, 1e-4f);
        EXPECT_NEAR(std::abs(d.y), 1.0f, 1e-4f);
        EXPECT_NEAR(std::abs(d.z), 1.0f, 1e-4f);
    }
}

TEST_F(GizmosTest, SolidShapesCarryTheObjectsMatrixAndNothingIsDrawnWithDebugDrawingOff) {
    DebugDraw::SetEnabled(true);
    GizmoCube& cube = Place<GizmoCube>();
    GizmoSphere& sphere = Place<GizmoSphere>();
    size_t before = DebugDraw::Solids().size();
    world.Step();
    const auto solids = SolidsSince(before);
    ASSERT_EQ(solids.size(), 2u);
    const auto& c = solids[0];
    const auto& s = solids[1];
    EXPECT_FALSE(c.sphere);
    EXPECT_TRUE(s.sphere);
    EXPECT_EQ(c.color, cube.color);
    EXPECT_EQ(c.model, cube.transform().localToWorldMatrix());
    // Radius 1: a unit sphere mesh doubled.
    EXPECT_EQ(s.model, glm::scale(sphere.transform().localToWorldMatrix(), Vector3(2.0f)));

    DebugDraw::SetEnabled(false);
    size_t solidCount = DebugDraw::Solids().size(), lineCount = DebugDraw::Lines().size();
    world.Step();
    EXPECT_EQ(DebugDraw::Solids().size(), solidCount);
    EXPECT_EQ(DebugDraw::Lines().size(), lineCount);
}
