/*
 * Measures what a renderer draws: the largest extent of a mesh under a matrix, and the world box
 * of the mesh named by the MeshFilter beside it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>

namespace engine {

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) {
    t.Base<Renderer>().Field("static", &MeshRenderer::isStatic);
}

// The lengths of the matrix's first three columns are the axis scales, whatever the rotation: a
// unit cube scaled by (1, 3, 2) gives 3.
float MeshRenderer::ShapeSize(const Mesh& mesh, const Matrix4x4& model) {
    Vector3 size = mesh.bounds().size();
    return std::max({size.x * glm::length(Vector3(model[0])), size.y * glm::length(Vector3(model[1])),
                     size.z * glm::length(Vector3(model[2]))});
}

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    Bounds local = mesh ? mesh->bounds() : Bounds();
    return local.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine

ENGINE_COMPONENT(engine::MeshRenderer)
