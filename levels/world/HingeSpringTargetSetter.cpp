/*
 * Swings a hinge by tweening the target angle in a copy of its spring and writing the whole copy
 * back on every update.
 */
#include "levels/world/HingeSpringTargetSetter.h"

#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"

#include <memory>

void HingeSpringTargetSetter::Describe(engine::TypeInfo<HingeSpringTargetSetter>& t) {
    t.Base<engine::Behaviour>()
        .Field("maxTargetPos", &HingeSpringTargetSetter::maxTargetPos)
        .Field("duration", &HingeSpringTargetSetter::duration)
        .Field("delay", &HingeSpringTargetSetter::delay)
        .Field("ease", &HingeSpringTargetSetter::ease)
        .Field("hingeJoint", &HingeSpringTargetSetter::hingeJoint)
        .Operation("SetTargetToMax", &HingeSpringTargetSetter::SetTargetToMax);
}

void HingeSpringTargetSetter::SetTargetToMax() {
    if (!hingeJoint) {
        Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(this, "No hingeJoint assigned: nothing swings");
        return;
    }
    // The swing works on a copy of the spring taken now: its force and damper
    // are written back as they were, only the target angle moves.
    auto copy = std::make_shared<engine::JointSpring>(hingeJoint->spring);
    // Held by the update callback so that it can skip the write once the hinge is gone.
    engine::Ref<engine::HingeJoint> hinge = hingeJoint;
    // The callbacks outlive this call, so they share ownership of the copy. With the defaults the
    // swing waits 0.2 s and runs 1.5 s, and OutBack carries it past 180 degrees before it settles
    // there.
    engine::Tweens::To<float>([copy] { return copy->targetPosition; },
                              [copy](const float& angle) { copy->targetPosition = angle; }, maxTargetPos, duration)
        .SetDelay(delay)
        .SetEase(ease)
        .SetTarget(*hingeJoint)
        .SetOwner(*this)
        .OnUpdate([copy, hinge] {
            // Replaces the entire spring, so a change made to it elsewhere during the swing is
            // lost.
            if (hinge) hinge->spring = *copy;
        });
}

ENGINE_COMPONENT(HingeSpringTargetSetter)
