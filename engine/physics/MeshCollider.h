#pragma once
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// A convex hull around a set of points in the collider's own space, built
// at run time (from a mesh's vertices). Concave meshes are wrapped in their
// hull, which is what a moving body needs anyway.
class MeshCollider : public Collider {
public:
    bool convex = true;  // kept for scene data; the shape is always the hull

    const std::vector<Vector3>& vertices() const { return _vertices; }
    void SetVertices(const std::vector<Vector3>& vertices);

    static void Describe(TypeInfo<MeshCollider>& t) {
        t.Base<Collider>()
            .Field("convex", &MeshCollider::convex)
            .Property<std::vector<Vector3>>("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices);
    }

protected:
    ShapeDesc Shape() const override;

private:
    std::vector<Vector3> _vertices;
};

}  // namespace engine
