/*
 * Checks that merging child meshes into their holder leaves the visible geometry in place and
 * hides the pieces. CubeAt puts pieces at world positions, Combine fills the holder's MeshFilter
 * with one mesh, and WorldVertices carries that mesh back through the holder's matrix so that Has
 * can look for the old corners. The second test leaves out the holder's filter and expects a
 * warning and an untouched piece.
 */
#include "framework/tools/MeshCombiner.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using Brackwell::Utilities::Performance::MeshCombiner;
using engine::Vector3;

namespace {

engine::GameObject& CubeAt(testing_support::TestWorld& world, engine::Transform* parent, Vector3 position) {
    auto& go = world.Create("Cube", parent);
    // Set after parenting and meant in world space, so the piece stands here whatever the holder's
    // own position and turn.
    go.transform().SetPosition(position);
    go.AddComponent<engine::MeshFilter>().primitive = "Cube";
    go.AddComponent<engine::MeshRenderer>();
    return go;
}

// Every vertex of the mesh as the holder draws it, in world space.
std::vector<Vector3> WorldVertices(const engine::Mesh& mesh, const engine::Transform& holder) {
    std::vector<Vector3> out;
    // The fourth component of 1 makes the matrix apply its translation as well as its turn and
    // scale.
    for (const Vector3& v : mesh.vertices()) out.push_back(Vector3(holder.localToWorldMatrix() * engine::Vector4(v, 1)));
    return out;
}

// The tolerance absorbs rounding from taking a vertex into the holder's space and back.
bool Has(const std::vector<Vector3>& points, Vector3 p) {
    return std::any_of(points.begin(), points.end(), [&](const Vector3& q) { return glm::length(q - p) < 1e-4f; });
}

}  // namespace

TEST(MeshCombiner, AMovedAndTurnedHolderDrawsThePiecesWhereTheyStood) {
    testing_support::TestWorld world;
    auto& holder = world.Create("Holder");
    // With the holder at the origin and unturned, world and local space would coincide, and
    // vertices merged without undoing its matrix would still look right.
    holder.transform().SetPosition({10.0f, 0.0f, 5.0f});
    holder.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    holder.AddComponent<engine::MeshFilter>();  // empty: only the pieces below count
    holder.AddComponent<engine::MeshRenderer>();
    auto& combiner = holder.AddComponent<MeshCombiner>();
    auto& a = CubeAt(world, &holder.transform(), {12.0f, 0.5f, 5.0f});
    auto& b = CubeAt(world, &holder.transform(), {10.0f, 0.5f, 9.0f});
    world.Step();

    combiner.Combine();
    const engine::Mesh* merged = holder.GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->vertexCount(), 2 * engine::Mesh::Primitive(engine::PrimitiveType::Cube)->vertexCount());
    std::vector<Vector3> drawn = WorldVertices(*merged, holder.transform());
    // Corners lie half a unit from a cube's centre: (12, 0.5, 5) gives (12.5, 1, 5.5) and (11.5,
    // 0, 4.5). The other pair belongs to the cube at (10, 0.5, 9). The quarter turn maps such
    // corners onto each other.
    for (Vector3 corner : {Vector3(12.5f, 1.0f, 5.5f), Vector3(11.5f, 0.0f, 4.5f), Vector3(10.5f, 1.0f, 9.5f),
                           Vector3(9.5f, 0.0f, 8.5f)})
        EXPECT_TRUE(Has(drawn, corner)) << corner.x << " " << corner.y << " " << corner.z;
    // The pieces are switched off, not destroyed, so they are not drawn on top of the merged mesh.
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(holder.activeSelf());
}

TEST(MeshCombiner, WithoutItsOwnFilterItWarnsAndChangesNothing) {
    testing_support::TestWorld world;
    auto& holder = world.Create("Holder");
    auto& combiner = holder.AddComponent<MeshCombiner>();
    auto& piece = CubeAt(world, &holder.transform(), {1.0f, 0.0f, 0.0f});
    combiner.Combine();
    // Hiding the piece with no filter to take the merged mesh would make its geometry vanish.
    EXPECT_TRUE(piece.activeSelf());
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "No MeshFilter"));
}
