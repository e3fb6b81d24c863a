#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/TypeRegistry.h"

// Holds a hinge's connected anchor at (anchorX, 0, 0) every frame; a scene
// binds AdjustAnchor to an event to move it.
class RefreshJointAnchor : public engine::Behaviour {
public:
    engine::Ref<engine::HingeJoint> hjoint;
    float anchorX = 0.0f;
    bool leftOffset = false;   // AdjustAnchor moves towards negative x
    bool rightOffset = false;  // AdjustAnchor moves towards positive x

    static void Describe(engine::TypeInfo<RefreshJointAnchor>& t);

    // With both flags set the two moves cancel out.
    void AdjustAnchor(float offsetAdjustment);

protected:
    void Update() override;
};
