#include "levels/cargo/PieceMesh.h"

#include "engine/render/MeshFilter.h"

namespace Cargos {

std::vector<engine::Vector3> DrawnMeshVertices(const engine::GameObject& go) {
    auto* filter = go.GetComponent<engine::MeshFilter>();
    engine::Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    return mesh ? mesh->vertices() : std::vector<engine::Vector3>{};
}

}  // namespace Cargos
