#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

// How the mesh is baked: the agent it is made for and the voxel grid.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float stepHeight = 0.4f;   // highest ledge an agent climbs
    float maxSlope = 45.0f;    // degrees
    float cellSize = 0.0f;     // 0: a third of the radius
    float cellHeight = 0.0f;   // 0: half the cell size
    float minRegionArea = 1.0f;  // world units squared; smaller islands are dropped
};

// World-space geometry to bake: triangles an agent may walk on and solid boxes
// it must keep out of.
struct NavMeshSource {
    struct Box {
        Vector3 center{0.0f};
        Vector3 halfExtents{0.5f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three a walkable triangle
    std::vector<Box> obstacles;

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // A flat rectangle at height y, corners (minX, minZ) to (maxX, maxZ).
    void AddFloor(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
    void AddObstacle(const Vector3& center, const Vector3& halfExtents,
                     const Quaternion& rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    bool empty() const { return indices.empty(); }
};

class NavMeshBuilder {
public:
    // Bakes a single-tile mesh. Returns null and fills `error` when the input
    // has nothing walkable or a Recast stage fails.
    static std::shared_ptr<NavMesh> Build(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                                          std::string* error = nullptr);
};

}  // namespace engine
