/*
 * Turns a stored centre and radius into a sphere ShapeDesc and calls ShapeChanged after every
 * edit.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& c) {
    _center = c;
    ShapeChanged();
}

// A negative radius loses its sign, so -2 becomes 2; NaN and infinity become 0.
void SphereCollider::SetRadius(float r) {
    _radius = std::isfinite(r) ? std::fabs(r) : 0.0f;
    ShapeChanged();
}

ShapeDesc SphereCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.center = _center;
    d.radius = _radius;
    return d;
}

}  // namespace engine

ENGINE_COMPONENT(engine::SphereCollider)
