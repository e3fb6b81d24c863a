/*
 * Holds a capsule's dimensions, normalizes them in the setters and calls ShapeChanged after each
 * change.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& c) {
    _center = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    // Infinity and NaN become 0, and a negative radius loses its sign: -0.5 is kept as 0.5.
    _radius = std::isfinite(r) ? std::fabs(r) : 0.0f;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    _height = std::isfinite(h) ? std::fabs(h) : 0.0f;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider: direction " + std::to_string(axis) + " is not 0, 1 or 2; using 1 (y)");
        // An axis such as 5 falls back to 1, so _direction stays within 0 to 2.
        axis = 1;
    }
    _direction = axis;
    ShapeChanged();
}

ShapeDesc CapsuleCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.center = _center;
    d.radius = _radius;
    d.height = _height;
    d.direction = _direction;
    return d;
}

}  // namespace engine

ENGINE_COMPONENT(engine::CapsuleCollider)
