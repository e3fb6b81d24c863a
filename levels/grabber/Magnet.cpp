/*
 * Pulls rigidbodies near the object towards its position while switched on, and shows that state
 * in the lamps' material. Input events set the flag through ActivateMagnet, Update works out
 * currentForce from the height to distanceObject, and FixedUpdate applies that force on the
 * physics steps. Events are heard only while the component is enabled.
 */
#include "levels/grabber/Magnet.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/events/InputEvents.h"
#include "levels/grabber/MagnetLights.h"

#include <cmath>

using Brackwell::Events::InputEvents;

void Magnet::Describe(engine::TypeInfo<Magnet>& t) {
    t.Base<engine::Behaviour>()
        .Field("magneticForce", &Magnet::magneticForce)
        .Field("magneticRange", &Magnet::magneticRange)
        .Field("layerMask", &Magnet::layerMask)
        .Field("forceMultiplier", &Magnet::forceMultiplier)
        .Field("distanceObject", &Magnet::distanceObject)
        .Field("distanceThreshold", &Magnet::distanceThreshold)
        .Field("onMaterial", &Magnet::onMaterial)
        .Field("offMaterial", &Magnet::offMaterial)
        .Field("magnetLights", &Magnet::magnetLights)
        .Field("currentForce", &Magnet::currentForce);
}

// Both events feed one handler, so whichever fired last decides the state. Each Add here needs its
// matching Remove in OnDisable.
void Magnet::OnEnable() {
    InputEvents::OnButtonPress.Add(this, &Magnet::ActivateMagnet);
    InputEvents::OnOverrideButtonPress.Add(this, &Magnet::ActivateMagnet);
}

void Magnet::OnDisable() {
    InputEvents::OnButtonPress.Remove(this, &Magnet::ActivateMagnet);
    InputEvents::OnOverrideButtonPress.Remove(this, &Magnet::ActivateMagnet);
}

void Magnet::Start() {
    currentForce = magneticForce;
    SetLightMaterials();
}

void Magnet::ActivateMagnet(bool isActive) {
    _isActive = isActive;
    SetLightMaterials();
}

void Magnet::SetLightMaterials() {
    Grabber::SetLampMaterial(magnetLights, (_isActive ? onMaterial : offMaterial).get());
}

void Magnet::Update() {
    // W only reapplies the material for the current state; it does not switch the magnet.
    if (engine::Input::GetKeyDown(engine::KeyCode::W)) SetLightMaterials();
    // Only the vertical gap counts. With the default values a height of 10 gives a force of 20,
    // and 9.9 gives 10.
    float height = distanceObject ? std::fabs(distanceObject->transform().position().y - transform().position().y)
                                  : 0.0f;
    // Unlike the heads, equal to the threshold already counts as far.
    currentForce = distanceObject && height >= distanceThreshold ? magneticForce * forceMultiplier : magneticForce;
}

void Magnet::FixedUpdate() {
    if (!_isActive) return;
    engine::Vector3 centre = transform().position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, magneticRange, layerMask.value)) {
        auto* body = collider->GetComponent<engine::Rigidbody>();
        if (!body) continue;
        engine::Vector3 toMagnet = centre - body->position();
        float r = glm::length(toMagnet);
        // The overlap query goes by colliders, this test by the body's position, so a wide body
        // that only reaches in with its edge is skipped.
        if (r >= magneticRange) continue;
        // Inverse falloff, capped near the magnet: with a force of 10, a distance of 4 gives 2.5,
        // while 0.5 would give 20 and is held at 10.
        float strength = engine::Mathf::Clamp(currentForce / r, 0.0f, currentForce);
        engine::Vector3 direction = r > 0.00001f ? toMagnet / r : engine::Vector3(0.0f);
        body->AddForce(direction * strength, engine::ForceMode::Force);
    }
}

ENGINE_COMPONENT(Magnet)
