/*
 * Checks mesh geometry on the CPU: winding of the built-in primitives, combining pieces through
 * matrices, and meshes filled at run time. Winding is tested by comparing each triangle's cross
 * product with its position, which works because the shapes are convex and centred on the origin.
 */
#include "engine/render/Mesh.h"

#include "tests/support/LogCapture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

TEST(Mesh, PrimitivesFaceOutwardWithClockwiseFrontFaces) {
    for (auto type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const Mesh* m = Mesh::Primitive(type);
        ASSERT_GT(m->vertexCount(), 0);
        auto& v = m->vertices();
        auto idx = m->triangles();
        ASSERT_EQ(idx.size() % 3, 0u);
        for (size_t i = 0; i < idx.size(); i += 3) {
            Vector3 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
            // With x right, y up and z forward, this product points at the viewer who sees a, b, c
            // run clockwise. A flat plane through the origin would give a dot product of zero
            // below, so Plane is checked only for its size.
            Vector3 n = glm::cross(b - a, c - a);
            Vector3 centre = (a + b + c) / 3.0f;
            // Convex shapes around the origin: every face points away from it.
            ASSERT_GT(glm::dot(n, centre), 0.0f) << m->name << " triangle " << i / 3;
        }
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube)->bounds().size(), Vector3(1.0f));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Capsule)->bounds().size(), Vector3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->bounds().size(), Vector3(10.0f, 0.0f, 10.0f));
    // Primitives are made once and shared, so the same pointer comes back.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), Mesh::Primitive(PrimitiveType::Cube));
}

TEST(Mesh, CombinePlacesPiecesWithTheirMatricesAndUses32BitIndices) {
    const Mesh* cube = Mesh::Primitive(PrimitiveType::Cube);
    std::vector<CombineInstance> pieces;
    // Enough cubes that the combined vertex count passes 65535.
    for (int i = 0; i < 3000; ++i)
        pieces.push_back({cube, 0, glm::translate(Matrix4x4(1.0f), Vector3(float(i) * 2.0f, 0, 0))});
    Mesh combined("Combined");
    combined.CombineMeshes(pieces);
    EXPECT_EQ(combined.vertexCount(), 3000 * cube->vertexCount());
    EXPECT_GT(combined.vertexCount(), 65535);
    auto idx = combined.triangles();
    EXPECT_EQ(idx.size(), 3000 * cube->triangles().size());
    // The last vertex must be referenced by its full number; indices cut to 16 bits would wrap and
    // never reach it.
    EXPECT_EQ(*std::max_element(idx.begin(), idx.end()), uint32_t(combined.vertexCount() - 1));
    EXPECT_FLOAT_EQ(combined.bounds().min().x, -0.5f);
    // The last cube is centred on 2999 * 2 = 5998 and reaches half a unit further.
    EXPECT_FLOAT_EQ(combined.bounds().max().x, 2999.0f * 2.0f + 0.5f);
    EXPECT_EQ(combined.subMeshCount(), 1);
}

TEST(Mesh, CombineWithAMirrorKeepsFacesOutward) {
    const Mesh* cube = Mesh::Primitive(PrimitiveType::Cube);
    Mesh combined;
    // A scale of -1 on one axis reverses the winding of every triangle, so combining has to swap
    // it back or the cube would appear inside out.
    combined.CombineMeshes({{cube, 0, glm::scale(Matrix4x4(1.0f), Vector3(-1, 1, 1))}}, false);
    auto& v = combined.vertices();
    auto& idx = combined.GetTriangles(0);
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vector3 n = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
        // The sum of the corners has the same sign as their average, so the division is left out.
        ASSERT_GT(glm::dot(n, v[idx[i]] + v[idx[i + 1]] + v[idx[i + 2]]), 0.0f);
    }
}

TEST(Mesh, RunTimeMeshRefusesBadIndicesAndRecalculatesNormals) {
    testing_support::LogCapture log;
    Mesh m("Triangle");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m.SetTriangles({0, 1, 5});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "index 5 is out of range"));
    // A refused list stores nothing, not even its valid indices.
    EXPECT_TRUE(m.GetTriangles(0).empty());
    m.SetTriangles({0, 1});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a multiple of 3"));
    m.SetTriangles({0, 1, 2});
    // (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 3u);
    EXPECT_EQ(m.normals()[0], Vector3(0, 0, -1));  // faces a camera looking along +z
    // Writing to sub-mesh 2 also creates an empty sub-mesh 1, giving three; triangles() joins them
    // all: 3 + 0 + 3 indices.
    m.SetTriangles({2, 1, 0}, 2);
    EXPECT_EQ(m.subMeshCount(), 3);
    EXPECT_EQ(m.triangles().size(), 6u);
}
