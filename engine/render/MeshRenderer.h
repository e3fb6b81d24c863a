#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Draws its object's MeshFilter mesh: submesh i with material slot i.
class MeshRenderer : public Renderer {
public:
    static void Describe(TypeInfo<MeshRenderer>& t);
    Bounds bounds() const override;  // world space

    // Designer field "static": nothing in the game moves this object relative
    // to its root object, so the renderer may combine it with the other static
    // parts under that root that share its material (StaticBatch). Hiding it
    // still hides it; moving it or changing its material or mesh is noticed
    // and it is then drawn on its own.
    bool isStatic = false;

    // How large a mesh is in the world along its own longest side, whichever
    // way it is turned (so a turning head keeps its detail).
    static float ShapeSize(const Mesh& mesh, const Matrix4x4& model);

    // Renderer only: whether a batch took this renderer in, and the last frame
    // its batch drew it (it is then not drawn on its own).
    bool inStaticBatch = false;
    uint64_t batchedFrame = 0;
};

}  // namespace engine
