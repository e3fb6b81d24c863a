#include "levels/grabber/GrabControllerTimber.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Grabber {

void GrabControllerTimber::Describe(engine::TypeInfo<GrabControllerTimber>& t) {
    t.Base<ClampController>()
        .Field("grabberTransform", &GrabControllerTimber::grabberTransform)
        .Field("center", &GrabControllerTimber::center)
        .Field("maxRadius", &GrabControllerTimber::maxRadius)
        .Field("cargoLayer", &GrabControllerTimber::cargoLayer)
        .Field("closeAngleMin", &GrabControllerTimber::closeAngleMin)
        .Field("closeAngleMax", &GrabControllerTimber::closeAngleMax)
        .Field("openAngle", &GrabControllerTimber::openAngle);
}

float GrabControllerTimber::LoadFactor() {
    _totalGrabRadius = 0.0f;
    engine::Vector3 origin = (grabberTransform ? grabberTransform->position() : transform().position()) + center;
    for (engine::Collider* c : engine::Physics::OverlapSphere(origin, maxRadius, cargoLayer.value))
        _totalGrabRadius += c->transform().localScale().y * 0.5f;
    return maxRadius > 0.0f ? engine::Mathf::Clamp01(_totalGrabRadius / maxRadius) : 0.0f;
}

engine::Vector3 GrabControllerTimber::ClampRotation(bool open) {
    if (open) return {0.0f, 0.0f, openAngle};
    return {0.0f, 0.0f, closeAngleMin + closeAngleMax * LoadFactor()};
}

}  // namespace Grabber

ENGINE_COMPONENT(Grabber::GrabControllerTimber)
