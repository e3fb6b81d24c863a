#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// The data of a physics wheel: where its centre sits, how big it is and how
// far its suspension reaches. Nothing is simulated: props read these and cast
// their own rays, so a wheel never blocks a ray or a body.
class WheelCollider : public Behaviour {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    float mass = 20.0f;

    // The centre in world space.
    Vector3 worldCenter() const;
    // Where the wheel hangs with its suspension fully out, and its rotation.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    static void Describe(TypeInfo<WheelCollider>& t) {
        t.Field("center", &WheelCollider::center)
            .Field("radius", &WheelCollider::radius)
            .Field("suspensionDistance", &WheelCollider::suspensionDistance)
            .Field("mass", &WheelCollider::mass);
    }
};

}  // namespace engine
