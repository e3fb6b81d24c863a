#include "levels/grabber/GrabControllerTimber.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/events/InputEvents.h"
#include "levels/grabber/ClampAnimation.h"

using Brackwell::Events::InputEvents;

namespace Grabber {

void GrabControllerTimber::Describe(engine::TypeInfo<GrabControllerTimber>& t) {
    t.Base<engine::Behaviour>()
        .Field("grabberTransform", &GrabControllerTimber::grabberTransform)
        .Field("center", &GrabControllerTimber::center)
        .Field("maxRadius", &GrabControllerTimber::maxRadius)
        .Field("cargoLayer", &GrabControllerTimber::cargoLayer)
        .Field("leftClamp", &GrabControllerTimber::leftClamp)
        .Field("rightClamp", &GrabControllerTimber::rightClamp)
        .Field("closeAngleMin", &GrabControllerTimber::closeAngleMin)
        .Field("closeAngleMax", &GrabControllerTimber::closeAngleMax)
        .Field("openAngle", &GrabControllerTimber::openAngle)
        .Field("openDuration", &GrabControllerTimber::openDuration)
        .Field("openDelay", &GrabControllerTimber::openDelay)
        .Field("openEase", &GrabControllerTimber::openEase)
        .Field("closeDuration", &GrabControllerTimber::closeDuration)
        .Field("closeDelay", &GrabControllerTimber::closeDelay)
        .Field("closeEase", &GrabControllerTimber::closeEase);
}

void GrabControllerTimber::Awake() { _gravityField = GetComponentInChildren<GravityField>(true); }

void GrabControllerTimber::OnEnable() {
    InputEvents::OnButtonPress.Add(this, &GrabControllerTimber::OpenClamp);
    InputEvents::OnOverrideButtonPress.Add(this, &GrabControllerTimber::OpenClamp);
}

void GrabControllerTimber::OnDisable() {
    InputEvents::OnButtonPress.Remove(this, &GrabControllerTimber::OpenClamp);
    InputEvents::OnOverrideButtonPress.Remove(this, &GrabControllerTimber::OpenClamp);
}

float GrabControllerTimber::LoadFactor() {
    _totalGrabRadius = 0.0f;
    engine::Vector3 origin = (grabberTransform ? grabberTransform->position() : transform().position()) + center;
    for (engine::Collider* c : engine::Physics::OverlapSphere(origin, maxRadius, cargoLayer.value))
        _totalGrabRadius += c->transform().localScale().y * 0.5f;
    return maxRadius > 0.0f ? engine::Mathf::Clamp01(_totalGrabRadius / maxRadius) : 0.0f;
}

void GrabControllerTimber::OpenClamp(bool open) {
    if (open == _isOpen) return;
    _isOpen = open;
    if (open) {
        SwingClamps(leftClamp.get(), rightClamp.get(), {0.0f, 0.0f, openAngle}, {openDuration, openDelay, openEase});
        return;
    }
    float angle = closeAngleMin + closeAngleMax * LoadFactor();
    SwingClamps(leftClamp.get(), rightClamp.get(), {0.0f, 0.0f, angle}, {closeDuration, closeDelay, closeEase});
}

}  // namespace Grabber

ENGINE_COMPONENT(Grabber::GrabControllerTimber)
