/*
 * Stores a box's centre and size and reports each change through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& c) {
    _center = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    // A size of (-2, 1, 3) is kept as (2, 1, 3).
    _size = glm::abs(s);
    ShapeChanged();
}

ShapeDesc BoxCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.center = _center;
    d.size = _size;
    return d;
}

}  // namespace engine

ENGINE_COMPONENT(engine::BoxCollider)
