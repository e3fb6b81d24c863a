/*
 * Derives a wheel's world centre and its fully extended pose from the transform.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/Transform.h"

namespace engine {

Vector3 WheelCollider::worldCenter() const { return transform().TransformPoint(center); }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    // The drop follows the transform's own up axis, so a tilted wheel hangs along its tilt.
    position = worldCenter() - transform().up() * suspensionDistance;
    rotation = transform().rotation();
}

}  // namespace engine

ENGINE_COMPONENT(engine::WheelCollider)
