#include "engine/physics/MeshCollider.h"


namespace engine {

void MeshCollider::SetVertices(const std::vector<Vector3>& vertices) {
    // Kept as given, so triangle indices stay valid; the shape skips
    // anything that is not a finite number.
    _vertices = vertices;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

void MeshCollider::SetTriangles(const std::vector<int>& triangles) {
    _triangles = triangles;
    ShapeChanged();
}

void MeshCollider::SetMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    _triangles = triangles;
    SetVertices(vertices);
}

ShapeDesc MeshCollider::Shape() const {
    ShapeDesc d;
    d.kind = _convex || _triangles.size() < 3 ? ShapeKind::Convex : ShapeKind::Mesh;
    d.points = _vertices;
    d.triangles = _triangles;
    return d;
}

}  // namespace engine

ENGINE_COMPONENT(engine::MeshCollider)
