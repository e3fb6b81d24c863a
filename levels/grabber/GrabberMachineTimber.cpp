/*
 * Sets the claw's closing angle and its gravity field's radius from the load found under it. Close
 * measures the load through GetMultiplier, which sums collider sizes in GetRadius and scales them
 * to 0..1; Open uses a fixed angle and needs no measurement.
 */
#include "levels/grabber/GrabberMachineTimber.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "levels/grabber/ClampAnimation.h"

namespace Grabber::Derived {

void GrabberMachineTimber::Describe(engine::TypeInfo<GrabberMachineTimber>& t) {
    t.Base<GrabberMachine>()
        .Field("grabberTransform", &GrabberMachineTimber::grabberTransform)
        .Field("center", &GrabberMachineTimber::center)
        .Field("maxRadius", &GrabberMachineTimber::maxRadius)
        .Field("cargoLayer", &GrabberMachineTimber::cargoLayer)
        .Field("leftClamp", &GrabberMachineTimber::leftClamp)
        .Field("rightClamp", &GrabberMachineTimber::rightClamp)
        .Field("minCloseAngle", &GrabberMachineTimber::minCloseAngle)
        .Field("maxCloseAngle", &GrabberMachineTimber::maxCloseAngle)
        .Field("openAngle", &GrabberMachineTimber::openAngle)
        .Field("overrideGravityFieldRadius", &GrabberMachineTimber::overrideGravityFieldRadius)
        .Field("gravityField", &GrabberMachineTimber::gravityField)
        .Field("minGravityFieldRadius", &GrabberMachineTimber::minGravityFieldRadius)
        .Field("maxGravityFieldRadius", &GrabberMachineTimber::maxGravityFieldRadius)
        .Field("duration", &GrabberMachineTimber::duration)
        .Field("delay", &GrabberMachineTimber::delay)
        .Field("ease", &GrabberMachineTimber::ease);
}

void GrabberMachineTimber::Open() {
    GrabberMachine::Open();
    AnimateClamps(openAngle);
}

void GrabberMachineTimber::Close() {
    GrabberMachine::Close();
    // With the defaults an empty claw gives t = 0, an angle of -50 and a field radius of 2. Three
    // logs of y scale 4 give 6 / 10 = 0.6, an angle of -50 + 42 = -8 and a radius of 3.2.
    float t = GetMultiplier();
    // Not an interpolation: the close angle grows from the minimum by up to maxCloseAngle.
    AnimateClamps(minCloseAngle + maxCloseAngle * t);
    if (overrideGravityFieldRadius && gravityField) {
        t = GetMultiplier();
        gravityField->radius = minGravityFieldRadius + t * (maxGravityFieldRadius - minGravityFieldRadius);
    }
}

void GrabberMachineTimber::AnimateClamps(float angle) {
    SwingClamps(leftClamp.get(), rightClamp.get(), {0.0f, 0.0f, angle}, {duration, delay, ease});
}

float GrabberMachineTimber::GetRadius() {
    // Total and list start afresh on each call, so repeated measurements do not add up.
    _totalGrabRadius = 0.0f;
    _colliders.clear();
    // The centre is shifted along the world axes, so the probe stays below the claw even when the
    // claw is tilted.
    engine::Vector3 origin = (grabberTransform ? grabberTransform->position() : transform().position()) + center;
    for (engine::Collider* c : engine::Physics::OverlapSphere(origin, maxRadius, cargoLayer.value)) {
        _colliders.emplace_back(c);
        // Counts per collider and uses the local scale, so a parent's scaling is ignored.
        _totalGrabRadius += c->transform().localScale().y * 0.5f;
    }
    return _totalGrabRadius;
}

float GrabberMachineTimber::GetMultiplier() {
    // maxRadius is both the reach of the probe and the load that counts as full, so zero would
    // mean a division by zero here.
    if (maxRadius <= 0.0f) return 0.0f;
    return engine::Mathf::Clamp01(GetRadius() / maxRadius);
}

}  // namespace Grabber::Derived

ENGINE_COMPONENT(Grabber::Derived::GrabberMachineTimber)
