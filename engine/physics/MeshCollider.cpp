#include "engine/physics/MeshCollider.h"

#include <cmath>

namespace engine {

void MeshCollider::SetVertices(const std::vector<Vector3>& vertices) {
    _vertices.clear();
    _vertices.reserve(vertices.size());
    for (const Vector3& v : vertices)
        if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) _vertices.push_back(v);
    ShapeChanged();
}

ShapeDesc MeshCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Convex;
    d.points = _vertices;
    return d;
}

}  // namespace engine

ENGINE_COMPONENT(engine::MeshCollider)
