/*
 * Turns the modifier's local box into world-space bake input: two triangles for a walkable top
 * face, or one rotated solid box for an obstacle.
 */
#include "engine/navigation/NavMeshModifier.h"

#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace engine {

void NavMeshModifier::AppendTo(NavMeshSource& source) const {
    const Transform& t = transform();
    const Vector3 half = size * 0.5f;
    if (area == NavMeshArea::Walkable) {
        const float top = center.y + half.y;
        Vector3 a = t.TransformPoint(Vector3(center.x - half.x, top, center.z - half.z));
        Vector3 b = t.TransformPoint(Vector3(center.x + half.x, top, center.z - half.z));
        Vector3 c = t.TransformPoint(Vector3(center.x + half.x, top, center.z + half.z));
        Vector3 d = t.TransformPoint(Vector3(center.x - half.x, top, center.z + half.z));
        // The corner order makes both triangles face local up: with the default size, (c - a) x (b
        // - a) is (0, 1, 0) before the transform.
        source.AddTriangle(a, c, b);
        source.AddTriangle(a, d, c);
    } else {
        source.AddObstacle(t.TransformPoint(center), half * t.lossyScale(), t.rotation());
    }
}

}  // namespace engine

ENGINE_COMPONENT(engine::NavMeshModifier)
