#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/TypeRegistry.h"

#include <vector>

namespace engine {

// A collider from a mesh given at run time, in the collider's own space.
// Convex: the hull around the vertices. Not convex: the triangles themselves
// (three vertex indices each), for still geometry such as a bin; on a body,
// which needs a convex shape, it falls back to the hull.
class MeshCollider : public Collider {
public:
    bool convex() const { return _convex; }
    void SetConvex(bool convex);
    const std::vector<Vector3>& vertices() const { return _vertices; }
    void SetVertices(const std::vector<Vector3>& vertices);
    const std::vector<int>& triangles() const { return _triangles; }
    void SetTriangles(const std::vector<int>& triangles);
    void SetMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);

    static void Describe(TypeInfo<MeshCollider>& t) {
        t.Base<Collider>()
            .Property<bool>("convex", &MeshCollider::convex, &MeshCollider::SetConvex)
            .Property<std::vector<Vector3>>("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices)
            .Property<std::vector<int>>("triangles", &MeshCollider::triangles, &MeshCollider::SetTriangles);
    }

protected:
    ShapeDesc Shape() const override;

private:
    bool _convex = true;
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
};

}  // namespace engine
