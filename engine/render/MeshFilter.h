#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/scene/TypeRegistry.h"

#include <memory>

namespace engine {

// The mesh a MeshRenderer draws. Designer data names either a mesh asset
// ("mesh": "meshes/Crate.mesh.json" or any loaded mesh) or a built-in shape
// ("primitive": "Cube").
class MeshFilter : public Component {
public:
    Ref<Mesh> sharedMeshRef;  // designer field "mesh"
    std::string primitive;    // designer field; used when no mesh is named
    // Designer fields: how finely a round built-in shape is cut; 0 leaves it
    // to the renderer, which cuts small shapes coarser (Mesh::DetailForSize).
    int segments = 0;
    int rings = 0;

    static void Describe(TypeInfo<MeshFilter>& t);

    Mesh* sharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    // This filter's own copy, made on first access (changing it leaves the
    // shared mesh alone).
    Mesh* mesh();
    void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }

    // What the renderer draws for this filter when its mesh spans `worldSize`
    // units at most: the mesh itself, or the built-in shape at this filter's
    // detail, what it leaves open taken from the size (or the full detail
    // when `bySize` is off).
    Mesh* drawnMesh(float worldSize, bool bySize) const;

private:
    std::unique_ptr<Mesh> _instance;
};

}  // namespace engine
