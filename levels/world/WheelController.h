#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/TypeRegistry.h"

// Keeps a wheel's mesh (this object) on the ground under its physics wheel,
// or hanging at the suspension's full length when there is no ground.
class WheelController : public engine::Behaviour {
public:
    engine::Ref<engine::WheelCollider> wheelC;
    engine::Vector3 wheelCCenter{0.0f};  // read-out: the wheel's centre in world space
    // Read-out: the last ground hit. Only its point, normal and distance are
    // kept; the object pointers are cleared, as nothing may hold them past
    // the frame.
    engine::RaycastHit hit;

    static void Describe(engine::TypeInfo<WheelController>& t);

protected:
    void Update() override;
};
