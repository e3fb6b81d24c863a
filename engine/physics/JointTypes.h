#pragma once
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// A hinge's spring: torque per radian towards `targetPosition` (degrees) and
// damping per radian per second.
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;

    static void Describe(TypeInfo<JointSpring>& t) {
        t.Field("spring", &JointSpring::spring)
            .Field("damper", &JointSpring::damper)
            .Field("targetPosition", &JointSpring::targetPosition);
    }
    bool operator==(const JointSpring&) const = default;
};

// A hinge's angle range in degrees.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;

    static void Describe(TypeInfo<JointLimits>& t) {
        t.Field("min", &JointLimits::min).Field("max", &JointLimits::max);
    }
    bool operator==(const JointLimits&) const = default;
};

}  // namespace engine
