/*
 * Projects points onto a baked Detour mesh and turns pairs of points into corner paths. Both ends
 * of a path go through the same default box search, then a polygon corridor is found between them
 * and pulled tight into corners. The object owns the mesh and the query and frees both. The query
 * keeps its working state between calls, so two searches on one NavMesh must not run at once,
 * const or not.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

NavMesh::NavMesh(dtNavMesh* mesh, const Vector3& halfExtents, float agentRadius, float agentHeight)
    : _mesh(mesh), _filter(std::make_unique<dtQueryFilter>()), _halfExtents(halfExtents),
      _agentRadius(agentRadius), _agentHeight(agentHeight) {
    _query = dtAllocNavMeshQuery();
    _query->init(_mesh, 4096);
    _filter->setIncludeFlags(kNavWalkableFlag);
    _filter->setExcludeFlags(0);
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

// Detour reads three consecutive floats from &pos.x and &halfExtents.x. On failure neither output
// is written.
bool NavMesh::FindNearest(const Vector3& pos, const Vector3& halfExtents, Vector3& nearest,
                          uint32_t* refOut) const {
    dtPolyRef ref = 0;
    float out[3];
    dtStatus status = _query->findNearestPoly(&pos.x, &halfExtents.x, _filter.get(), &ref, out);
    // Detour reports success with a null polygon when nothing is in range.
    if (dtStatusFailed(status) || ref == 0) return false;
    nearest = Vector3(out[0], out[1], out[2]);
    if (refOut) *refOut = ref;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& pos, Vector3& nearest, uint32_t* ref) const {
    return FindNearest(pos, _halfExtents, nearest, ref);
}

bool NavMesh::FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners,
                       bool* partial) const {
    corners.clear();
    if (partial) *partial = false;
    Vector3 start, end;
    dtPolyRef startRef = 0, endRef = 0;
    if (!SamplePosition(from, start, &startRef) || !SamplePosition(to, end, &endRef)) return false;

    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus status =
        _query->findPath(startRef, endRef, &start.x, &end.x, _filter.get(), polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // The search also succeeds when the goal is cut off or the corridor outgrows kMaxPathPolys;
    // its last polygon is then not the goal's. Moving the end onto that polygon keeps the corners
    // inside the corridor.
    if (polys[count - 1] != endRef) {
        if (partial) *partial = true;
        float closest[3];
        if (dtStatusSucceed(_query->closestPointOnPoly(polys[count - 1], &end.x, closest, nullptr)))
            end = Vector3(closest[0], closest[1], closest[2]);
    }
    float straight[kMaxPathPolys * 3];
    int straightCount = 0;
    status = _query->findStraightPath(&start.x, &end.x, polys, count, straight, nullptr, nullptr,
                                      &straightCount, kMaxPathPolys);
    if (dtStatusFailed(status) || straightCount == 0) return false;
    corners.reserve(straightCount);
    for (int i = 0; i < straightCount; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return true;
}

int NavMesh::PolygonCount() const {
    int total = 0;
    // The const pointer selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh* mesh = _mesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // An unused tile slot has no header.
        if (tile && tile->header) total += tile->header->polyCount;
    }
    return total;
}

}  // namespace engine
