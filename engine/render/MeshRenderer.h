#pragma once
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Draws its object's MeshFilter mesh: submesh i with material slot i.
class MeshRenderer : public Renderer {
public:
    static void Describe(TypeInfo<MeshRenderer>& t);
    Bounds bounds() const override;  // world space
};

}  // namespace engine
