#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// Polygon flag every walkable polygon carries: Detour's default filter
// rejects polygons whose flags are zero.
inline constexpr uint16_t kNavWalkableFlag = 0x1;

// A baked navigation mesh with its query object. Built by NavMeshBuilder;
// shared by the crowd that walks on it.
class NavMesh {
public:
    NavMesh(dtNavMesh* mesh, const Vector3& agentHalfExtents, float agentRadius, float agentHeight);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Nearest point on the mesh within `halfExtents` of `pos` (a box search).
    // False when nothing is in range; `ref` receives the polygon.
    bool FindNearest(const Vector3& pos, const Vector3& halfExtents, Vector3& nearest,
                     uint32_t* ref = nullptr) const;
    // Nearest point within the default search box (agent radius and height).
    bool SamplePosition(const Vector3& pos, Vector3& nearest, uint32_t* ref = nullptr) const;

    // Corners of the shortest path from `from` to `to`, both projected onto the
    // mesh first. False when either end is off the mesh. `partial` reports a
    // path that ends at the reachable point nearest the destination.
    bool FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners,
                  bool* partial = nullptr) const;

    int PolygonCount() const;
    float agentRadius() const { return _agentRadius; }
    float agentHeight() const { return _agentHeight; }
    const Vector3& searchExtents() const { return _halfExtents; }

    dtNavMesh* detourMesh() const { return _mesh; }
    dtNavMeshQuery* query() const { return _query; }
    const dtQueryFilter& filter() const { return *_filter; }

    static constexpr int kMaxPathPolys = 256;

private:
    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    std::unique_ptr<dtQueryFilter> _filter;
    Vector3 _halfExtents;
    float _agentRadius;
    float _agentHeight;
};

}  // namespace engine
