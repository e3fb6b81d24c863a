/*
 * Bakes walkable triangles and oriented boxes into a navigation mesh of a single tile. Build
 * checks the input, derives a voxel grid, rasterises the geometry into it, filters and erodes the
 * walkable surface, then traces regions into contours and polygons that Detour packs into its
 * tile. Each stage consumes the result of the one before, so their order is fixed. A failure at
 * any stage returns null through Fail, and Scratch frees the intermediate results on every way
 * out.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <Recast.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

// Each triangle gets its own three vertices; nothing is shared with its neighbours, as rasterising
// takes triangles one by one.
void NavMeshSource::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavMeshSource::AddFloor(float minX, float minZ, float maxX, float maxZ, float y) {
    Vector3 a(minX, y, minZ), b(maxX, y, minZ), c(maxX, y, maxZ), d(minX, y, maxZ);
    // The order a, c, b faces up. On a unit square c - a is (1, 0, 1) and b - a is (1, 0, 0), so
    // the y of their cross product is 1 * 1 - 1 * 0 = 1.
    AddTriangle(a, c, b);
    AddTriangle(a, d, c);
}

void NavMeshSource::AddObstacle(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation) {
    obstacles.push_back(Box{center, halfExtents, rotation});
}

namespace {

// Recast's messages go to our log so a failed bake says why.
class BuildContext : public rcContext {
public:
    // True switches logging on; otherwise doLog would not be called.
    BuildContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Keeps just the latest error for Fail to append; progress and warnings are dropped.
        if (category == RC_LOG_ERROR) last.assign(msg, static_cast<size_t>(len));
    }

public:
    std::string last;
};

// Holds the intermediate results of a bake. The Recast free functions accept null, so an early
// return may leave later members unset.
struct Scratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~Scratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// The caller's error string is optional; the null result alone marks the failure.
std::shared_ptr<NavMesh> Fail(std::string* error, const std::string& what, const BuildContext& ctx) {
    std::string message = "Navigation mesh bake failed: " + what;
    if (!ctx.last.empty()) message += " (" + ctx.last + ")";
    if (error) *error = message;
    return nullptr;
}

// The twelve triangles of an oriented box.
void AppendBox(const NavMeshSource::Box& box, std::vector<float>& verts, std::vector<int>& tris) {
    // Verts holds three floats per corner, so dividing by 3 gives the index of this box's first
    // corner.
    int base = static_cast<int>(verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs of x, y and z: i = 5 (binary 101) is the corner at +x,
        // -y, +z.
        Vector3 corner((i & 1) ? box.halfExtents.x : -box.halfExtents.x,
                       (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                       (i & 4) ? box.halfExtents.z : -box.halfExtents.z);
        Vector3 p = box.center + box.rotation * corner;
        verts.insert(verts.end(), {p.x, p.y, p.z});
    }
    // Each face lists its corners in ring order and is split along a diagonal: {0, 1, 3, 2} gives
    // triangles 0, 1, 3 and 0, 3, 2. Their winding does not matter, since boxes skip the slope
    // test.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
        tris.insert(tris.end(), {base + f[0], base + f[1], base + f[2]});
        tris.insert(tris.end(), {base + f[0], base + f[2], base + f[3]});
    }
}

}  // namespace

std::shared_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshSource& source, const NavMeshBuildSettings& s,
                                               std::string* error) {
    BuildContext ctx;
    if (source.indices.size() < 3 || source.indices.size() % 3 != 0)
        return Fail(error, "no walkable triangles", ctx);
    if (s.agentRadius < 0.0f || s.agentHeight <= 0.0f || s.stepHeight < 0.0f)
        return Fail(error, "agent radius, height and step height must be positive", ctx);
    // Must come before the winding pass, which indexes the vertices unchecked.
    for (int index : source.indices)
        if (index < 0 || index >= static_cast<int>(source.vertices.size()))
            return Fail(error, "triangle index " + std::to_string(index) + " out of range", ctx);

    // Walkable triangles: Recast wants them counter-clockwise seen from above,
    // so any that face down are turned over rather than silently lost.
    std::vector<float> walkVerts;
    walkVerts.reserve(source.vertices.size() * 3);
    for (const Vector3& v : source.vertices) walkVerts.insert(walkVerts.end(), {v.x, v.y, v.z});
    std::vector<int> walkTris(source.indices);
    const int walkTriCount = static_cast<int>(walkTris.size() / 3);
    for (int t = 0; t < walkTriCount; ++t) {
        const Vector3& a = source.vertices[walkTris[t * 3]];
        const Vector3& b = source.vertices[walkTris[t * 3 + 1]];
        const Vector3& c = source.vertices[walkTris[t * 3 + 2]];
        // A negative y means the normal points down; swapping two corners reverses it.
        if (glm::cross(b - a, c - a).y < 0.0f) std::swap(walkTris[t * 3 + 1], walkTris[t * 3 + 2]);
    }
    std::vector<float> boxVerts;
    std::vector<int> boxTris;
    for (const auto& box : source.obstacles) AppendBox(box, boxVerts, boxTris);

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    // Unless given, a cell is a third of the radius but at least 0.05: radius 0.6 gives 0.2, while
    // radius 0.1 gives 0.05 rather than 0.033.
    cfg.cs = s.cellSize > 0.0f ? s.cellSize : std::max(s.agentRadius / 3.0f, 0.05f);
    rcCalcBounds(walkVerts.data(), static_cast<int>(walkVerts.size() / 3), cfg.bmin, cfg.bmax);
    // The bounds must take in the boxes too, because rasterising clips whatever lies outside the
    // grid.
    for (size_t i = 0; i < boxVerts.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            cfg.bmin[k] = std::min(cfg.bmin[k], boxVerts[i + k]);
            cfg.bmax[k] = std::max(cfg.bmax[k], boxVerts[i + k]);
        }
    cfg.bmax[1] += s.agentHeight;
    // A very large floor would make a huge grid: coarsen the cells instead.
    const float largest = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    const int kMaxCells = 2048;
    // A floor 1000 wide with cells of 0.2 would need 5000 cells a side, so the cells grow to 1000
    // / 2048, about 0.49. Everything measured in cells is derived after this point, from the final
    // size.
    if (largest / cfg.cs > kMaxCells) {
        cfg.cs = largest / kMaxCells;
        Log::Warning("Navigation mesh: area too large for the cell size, using cells of " +
                     FormatFloat(cfg.cs));
    }
    cfg.ch = s.cellHeight > 0.0f ? s.cellHeight : cfg.cs * 0.5f;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width < 3 || cfg.height < 3) return Fail(error, "the walkable area is too small for the cell size", ctx);
    cfg.walkableSlopeAngle = std::clamp(s.maxSlope, 0.0f, 90.0f);
    // Height and radius round up and climb rounds down, so the grid does not promise more than the
    // agent can do. With cells of 0.25 by 0.125, height 1.8 is 14.4 and becomes 15, step 0.4 is
    // 3.2 and becomes 3, and radius 0.6 is 2.4 and becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // The limit is 12 world units turned into cells: 48 at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Converts an area in world units to cells: 2 square units at a cell size of 0.25 are 32
    // cells. The merge area below is already in cells, so its 400 cover less ground as cells
    // shrink.
    cfg.minRegionArea = std::max(0, static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs)));
    cfg.mergeRegionArea = static_cast<int>(20.0f * 20.0f);
    // Six is the most corners Detour accepts in a polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    Scratch w;
    w.solid = rcAllocHeightfield();
    if (!w.solid || !rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(error, "height field", ctx);
    // Starts as unwalkable; the marking only raises triangles within the slope limit. Steeper ones
    // keep 0 but are still rasterised, and so still block.
    std::vector<unsigned char> areas(static_cast<size_t>(walkTriCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, walkVerts.data(), static_cast<int>(walkVerts.size() / 3),
                            walkTris.data(), walkTriCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, walkVerts.data(), static_cast<int>(walkVerts.size() / 3), walkTris.data(),
                              areas.data(), walkTriCount, *w.solid, cfg.walkableClimb))
        return Fail(error, "rasterising walkable triangles", ctx);
    if (!boxTris.empty()) {
        // Obstacles are solid and never walkable, not even on top.
        std::vector<unsigned char> none(boxTris.size() / 3, RC_NULL_AREA);
        if (!rcRasterizeTriangles(&ctx, boxVerts.data(), static_cast<int>(boxVerts.size() / 3), boxTris.data(),
                                  none.data(), static_cast<int>(boxTris.size() / 3), *w.solid, 0))
            return Fail(error, "rasterising obstacles", ctx);
    }
    // The order matters: the first filter can make a low span above a walkable one walkable too,
    // which would undo the ledge filter if it ran afterwards.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);

    w.chf = rcAllocCompactHeightfield();
    if (!w.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid, *w.chf))
        return Fail(error, "compact height field", ctx);
    // Pulls the walkable area back from walls and edges by the agent's radius, so that paths can
    // treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf)) return Fail(error, "erosion", ctx);
    // Region building floods outward along these distances and cannot run without them.
    if (!rcBuildDistanceField(&ctx, *w.chf)) return Fail(error, "distance field", ctx);
    if (!rcBuildRegions(&ctx, *w.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail(error, "regions", ctx);

    w.cset = rcAllocContourSet();
    if (!w.cset || !rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.cset))
        return Fail(error, "contours", ctx);
    w.pmesh = rcAllocPolyMesh();
    if (!w.pmesh || !rcBuildPolyMesh(&ctx, *w.cset, cfg.maxVertsPerPoly, *w.pmesh))
        return Fail(error, "polygon mesh", ctx);
    w.dmesh = rcAllocPolyMeshDetail();
    if (!w.dmesh || !rcBuildPolyMeshDetail(&ctx, *w.pmesh, *w.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                           *w.dmesh))
        return Fail(error, "detail mesh", ctx);
    // Erosion can remove everything, for instance a strip narrower than twice the radius, without
    // any stage reporting an error.
    if (w.pmesh->npolys == 0) return Fail(error, "nothing walkable remains for an agent of this size", ctx);
    // A tile stores vertex indices in 16 bits; checking here names the cause, where Detour would
    // simply refuse the data.
    if (w.pmesh->nverts >= 0xffff) return Fail(error, "too many vertices for one tile", ctx);

    // Detour's default filter rejects polygons with no flags.
    for (int i = 0; i < w.pmesh->npolys; ++i)
        w.pmesh->flags[i] = w.pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkableFlag : 0;

    dtNavMeshCreateParams params;
    // Whatever stays zero below is meant to: there are no off-mesh connections, and the tile sits
    // at 0, 0.
    std::memset(&params, 0, sizeof(params));
    params.verts = w.pmesh->verts;
    params.vertCount = w.pmesh->nverts;
    params.polys = w.pmesh->polys;
    params.polyAreas = w.pmesh->areas;
    params.polyFlags = w.pmesh->flags;
    params.polyCount = w.pmesh->npolys;
    params.nvp = w.pmesh->nvp;
    params.detailMeshes = w.dmesh->meshes;
    params.detailVerts = w.dmesh->verts;
    params.detailVertsCount = w.dmesh->nverts;
    params.detailTris = w.dmesh->tris;
    params.detailTriCount = w.dmesh->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.stepHeight;
    std::memcpy(params.bmin, w.pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, w.pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets box searches such as FindNearest skip most polygons.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail(error, "Detour tile data", ctx);
    dtNavMesh* mesh = dtAllocNavMesh();
    // The flag hands the data to the mesh, which frees it with the tile. If init fails the data is
    // still ours, so it is freed here.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return Fail(error, "Detour mesh", ctx);
    }
    // Searches reach a little beyond the agent so that a point on an obstacle's
    // edge or a step above the floor still finds the mesh.
    Vector3 extents(std::max(s.agentRadius * 2.0f, cfg.cs * 2.0f), std::max(s.agentHeight, s.stepHeight * 2.0f),
                    std::max(s.agentRadius * 2.0f, cfg.cs * 2.0f));
    // The NavMesh takes ownership of the Detour mesh and keeps the extents as its default search
    // box. Radius 0.5, height 2, step 0.4 and cells of 0.25 give half extents of (1, 2, 1).
    return std::make_shared<NavMesh>(mesh, extents, s.agentRadius, s.agentHeight);
}

}  // namespace engine
