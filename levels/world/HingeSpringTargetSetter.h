#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"

// Swings a hinged prop (a gate, a flap) by moving its hinge spring's target
// angle. A scene binds SetTargetToMax to an event; nothing else calls it.
class HingeSpringTargetSetter : public engine::Behaviour {
public:
    float maxTargetPos = 180.0f;  // degrees
    float duration = 1.5f;
    float delay = 0.2f;
    engine::Ease ease = engine::Ease::OutBack;
    engine::Ref<engine::HingeJoint> hingeJoint;  // its spring must be in use

    static void Describe(engine::TypeInfo<HingeSpringTargetSetter>& t);

    // A call while a swing runs starts a second one; both write the hinge
    // until they end.
    void SetTargetToMax();
};
