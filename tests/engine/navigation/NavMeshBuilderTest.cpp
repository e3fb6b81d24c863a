/*
 * Bakes small hand-made triangle sources into navigation meshes and checks what position and path
 * queries on them answer. Each test fills a source with floors, triangles or obstacles, hands it
 * with settings to the static Build call and, if a mesh comes back, queries that mesh. A bake that
 * cannot give a mesh returns null, so tests that need one assert the result before using it.
 * Nothing is shared between tests except the two helpers for a square room and for path length.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshBuilder.h"

using namespace engine;

namespace {

// Centred on the origin: the default 20 spans -10 to 10 in x and z, so test points can be read as
// offsets from the middle.
NavMeshSource Room(float size = 20.0f) {
    NavMeshSource src;
    src.AddFloor(-size / 2, -size / 2, size / 2, size / 2);
    return src;
}

// Measuring starts at `from`, so the result is the same whether or not the corners repeat the
// start point. No corners gives zero.
float PathLength(const Vector3& from, const std::vector<Vector3>& corners) {
    float length = 0.0f;
    Vector3 prev = from;
    for (const Vector3& c : corners) {
        length += glm::distance(prev, c);
        prev = c;
    }
    return length;
}

}  // namespace

TEST(NavMeshBuilder, BakesAFloorAndFindsPointsOnIt) {
    auto mesh = NavMeshBuilder::Build(Room(), {});
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->PolygonCount(), 0);
    Vector3 nearest;
    ASSERT_TRUE(mesh->SamplePosition(Vector3(1.0f, 0.3f, 2.0f), nearest));
    EXPECT_NEAR(nearest.x, 1.0f, 0.01f);
    EXPECT_NEAR(nearest.z, 2.0f, 0.01f);
    EXPECT_NEAR(nearest.y, 0.0f, 0.3f);
}

TEST(NavMeshBuilder, NothingInRangeIsAFailureNotANullPolygon) {
    auto mesh = NavMeshBuilder::Build(Room(), {});
    ASSERT_TRUE(mesh);
    // The 7s and the 123 are marker values: a failed sample must leave both outputs as they were.
    Vector3 nearest(7.0f);
    uint32_t ref = 123;
    EXPECT_FALSE(mesh->SamplePosition(Vector3(100.0f, 0.0f, 100.0f), nearest, &ref));
    EXPECT_EQ(ref, 123u);
    EXPECT_EQ(nearest, Vector3(7.0f));
    std::vector<Vector3> corners;
    // An end point far off the mesh is a plain failure with no corners, unlike the unreachable
    // platform below, which still gives a partial path.
    EXPECT_FALSE(mesh->FindPath(Vector3(0.0f), Vector3(100.0f, 0.0f, 100.0f), corners));
    EXPECT_TRUE(corners.empty());
}

TEST(NavMeshBuilder, FloorWoundTheOtherWayIsStillWalkable) {
    NavMeshSource src;
    Vector3 a(-5, 0, -5), b(5, 0, -5), c(5, 0, 5), d(-5, 0, 5);
    // The edges (10,0,0) x (10,0,10) give (0,-100,0), a normal that points down. The bake has to
    // accept such a floor all the same.
    src.AddTriangle(a, b, c);  // clockwise seen from above
    src.AddTriangle(a, c, d);
    auto mesh = NavMeshBuilder::Build(src, {});
    ASSERT_TRUE(mesh);
    Vector3 nearest;
    EXPECT_TRUE(mesh->SamplePosition(Vector3(0.0f), nearest));
}

TEST(NavMeshBuilder, BadInputIsRefusedWithAReason) {
    struct Case {
        const char* name;
        NavMeshSource source;
        NavMeshBuildSettings settings;
    };
    NavMeshSource badIndex = Room();
    // Three indices go in, so the list still holds whole triangles and only the 99 is wrong.
    badIndex.indices.push_back(99);
    badIndex.indices.push_back(0);
    badIndex.indices.push_back(1);
    NavMeshBuildSettings negative;
    negative.agentHeight = -1.0f;
    NavMeshBuildSettings huge;
    // In the 4 by 4 room no point is more than 2 from an edge, so a radius of 50 leaves nowhere to
    // stand.
    huge.agentRadius = 50.0f;
    std::vector<Case> cases = {
        {"empty", NavMeshSource{}, {}},
        {"index out of range", badIndex, {}},
        {"negative height", Room(), negative},
        {"agent wider than the room", Room(4.0f), huge},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(NavMeshBuilder::Build(c.source, c.settings, &error), nullptr) << c.name;
        EXPECT_NE(error.find("Navigation mesh bake failed"), std::string::npos) << c.name << ": " << error;
    }
}

TEST(NavMeshBuilder, PathGoesAroundAnObstacle) {
    NavMeshSource src = Room();
    // The second vector holds half extents: the wall covers x -1 to 1 and z -6 to 6, leaving a way
    // round each end of the 20-unit room.
    src.AddObstacle(Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 6.0f));  // a wall across the way
    auto mesh = NavMeshBuilder::Build(src, {});
    ASSERT_TRUE(mesh);
    Vector3 inside;
    // The search box reaches only 0.4 from the wall's centre, so it lies wholly inside the wall
    // and must find nothing.
    EXPECT_FALSE(mesh->FindNearest(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.4f, 1.0f, 0.4f), inside));

    std::vector<Vector3> corners;
    Vector3 from(-5.0f, 0.0f, 0.0f), to(5.0f, 0.0f, 0.0f);
    // Starts true so that the check below fails unless FindPath writes it.
    bool partial = true;
    ASSERT_TRUE(mesh->FindPath(from, to, corners, &partial));
    EXPECT_FALSE(partial);
    EXPECT_GE(corners.size(), 3u);
    // The straight line is 10 long. Rounding the wall at about (-1.4, 6.4) and (1.4, 6.4) takes
    // roughly 17.5, so 11 clearly tells a detour from a path through the wall.
    EXPECT_GT(PathLength(from, corners), 10.0f + 1.0f);
    // The limits are the wall's half extents plus 0.4, so corners must also keep clear of its
    // faces.
    for (const Vector3& c : corners) EXPECT_FALSE(std::fabs(c.x) < 1.4f && std::fabs(c.z) < 6.4f) << c.x << "," << c.z;
}

TEST(NavMeshBuilder, StepsAndSlopesFollowTheAgent) {
    // A platform beside the floor at a given height, joined by a ramp or not.
    auto withPlatform = [](float height) {
        NavMeshSource src;
        src.AddFloor(-10, -5, 0, 5);
        src.AddFloor(0, -5, 10, 5, height);
        return src;
    };
    NavMeshBuildSettings settings;
    settings.stepHeight = 0.4f;
    struct Case {
        float height;
        bool reachable;
    };
    for (Case c : {Case{0.2f, true}, Case{1.0f, false}}) {
        auto mesh = NavMeshBuilder::Build(withPlatform(c.height), settings);
        ASSERT_TRUE(mesh);
        std::vector<Vector3> corners;
        bool partial = false;
        // The call succeeds in both cases. With a step height of 0.4 the 0.2 platform is reached,
        // while for 1.0 the path stops short and only `partial` tells.
        ASSERT_TRUE(mesh->FindPath(Vector3(-5, 0, 0), Vector3(5, c.height, 0), corners, &partial));
        EXPECT_EQ(!partial, c.reachable) << "platform at " << c.height;
    }

    NavMeshSource ramp;
    // Both triangles have normals along (-100, 50, 0), which point upwards, so it is the slope and
    // not the winding that leaves nothing walkable.
    ramp.AddTriangle(Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(5, 10, 10));  // about 63 degrees
    ramp.AddTriangle(Vector3(0, 0, 0), Vector3(5, 10, 10), Vector3(5, 10, 0));
    std::string error;
    EXPECT_EQ(NavMeshBuilder::Build(ramp, settings, &error), nullptr);
}
