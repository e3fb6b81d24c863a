/*
 * Decides which mesh a filter stands for: an assigned mesh wins, then the named built-in shape,
 * then none. drawnMesh starts from that answer and may swap a built-in shape for a coarser or
 * finer cut. mesh() points sharedMeshRef at a private copy, so the other methods then return the
 * copy too.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/scene/FieldTraits.h"

namespace engine {
namespace {
// The last unknown primitive warned of, so a scene full of one typo warns once
// a game rather than once a frame.
std::string g_warnedPrimitive;
}  // namespace

void MeshFilter::Describe(TypeInfo<MeshFilter>& t) {
    t.Field("mesh", &MeshFilter::sharedMeshRef)
        .Field("primitive", &MeshFilter::primitive)
        .Field("segments", &MeshFilter::segments, {0, PrimitiveDetail::kMaxSegments})
        .Field("rings", &MeshFilter::rings, {0, PrimitiveDetail::kMaxRings});
}

Mesh* MeshFilter::sharedMesh() const {
    if (Mesh* m = sharedMeshRef.get()) return m;
    if (primitive.empty()) return nullptr;
    PrimitiveType type;
    if (Mesh::PrimitiveFromName(primitive, type)) return Mesh::Primitive(type);
    if (g_warnedPrimitive != primitive) {
        g_warnedPrimitive = primitive;
        Log::Warning("MeshFilter on '" + gameObject().name + "': unknown primitive '" + primitive +
                     "' (Cube, Sphere, Capsule, Cylinder, Plane, Quad)");
    }
    return nullptr;
}

Mesh* MeshFilter::drawnMesh(float worldSize, bool bySize) const {
    Mesh* shared = sharedMesh();
    if (!shared || sharedMeshRef.get()) return shared;
    if (!bySize && segments == 0 && rings == 0) return shared;
    PrimitiveType type;
    if (!Mesh::PrimitiveFromName(primitive, type)) return shared;
    PrimitiveDetail detail = bySize ? Mesh::DetailForSize(worldSize) : PrimitiveDetail{};
    // The filter's own values win one by one: segments 32 and rings 0 at size 0.5 give 32 segments
    // and 10 rings.
    if (segments > 0) detail.segments = segments;
    if (rings > 0) detail.rings = rings;
    return Mesh::Primitive(type, detail);
}

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    sharedMeshRef = mesh;
    // Without this, clearing the mesh would fall back to the built-in shape.
    if (!mesh) primitive.clear();
    // Assigning another mesh destroys the private copy, so pointers obtained from mesh() end here.
    if (_instance && mesh != _instance.get()) _instance.reset();
}

Mesh* MeshFilter::mesh() {
    if (_instance && sharedMeshRef.get() == _instance.get()) return _instance.get();
    auto copy = std::make_unique<Mesh>(gameObject().name + " (Instance)");
    if (Mesh* src = sharedMesh()) {
        // Combining copies all the vertices but only submesh 0. The other submeshes' indices fit
        // unchanged because a single piece starts at vertex 0.
        copy->CombineMeshes({{src, 0, Matrix4x4(1.0f)}}, false);
        for (int i = 1; i < src->subMeshCount(); ++i) copy->SetTriangles(src->GetTriangles(i), i);
        copy->name = src->name + " (Instance)";
    }
    _instance = std::move(copy);
    sharedMeshRef = _instance.get();
    return _instance.get();
}

}  // namespace engine

ENGINE_COMPONENT(engine::MeshFilter)

ENGINE_RUN_STATE([] { engine::g_warnedPrimitive.clear(); })
