/*
 * Positions this object each frame from a ray cast down the wheel's own axis.
 */
#include "levels/world/WheelController.h"

#include "engine/physics/Physics.h"

void WheelController::Describe(engine::TypeInfo<WheelController>& t) {
    t.Base<engine::Behaviour>().Field("wheelC", &WheelController::wheelC);
}

void WheelController::Update() {
    engine::WheelCollider* wheel = wheelC.get();
    if (!wheel) return;
    const engine::Vector3 c = wheel->worldCenter();
    wheelCCenter = c;
    const engine::Vector3 up = wheel->transform().up();
    engine::RaycastHit ground;
    // With suspensionDistance 0.3 and radius 0.5 the ray is 0.8 long. Ground at its very end puts
    // the mesh 0.3 below the centre, just where the else branch hangs it.
    if (engine::Physics::Raycast(c, -up, ground, wheel->suspensionDistance + wheel->radius)) {
        hit = engine::RaycastHit{ground.point, ground.normal, ground.distance, nullptr, nullptr, nullptr};
        transform().SetPosition(ground.point + up * wheel->radius);
    } else {
        transform().SetPosition(c - up * wheel->suspensionDistance);
    }
}

ENGINE_COMPONENT(WheelController)
