#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) { t.Base<Renderer>(); }

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    Bounds local = mesh ? mesh->bounds() : Bounds();
    return local.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine

ENGINE_COMPONENT(engine::MeshRenderer)
