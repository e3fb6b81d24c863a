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

    static void Describe(TypeInfo<MeshFilter>& t);

    Mesh* sharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    // This filter's own copy, made on first access (changing it leaves the
    // shared mesh alone).
    Mesh* mesh();
    void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }

private:
    std::unique_ptr<Mesh> _instance;
};

}  // namespace engine
