/*
 * Switches a product's Rigidbody between two modes: held for tweens, or loose under gravity. Awake
 * finds the body and Start makes it kinematic; ApplyForce frees it and pushes it out. Without a
 * body these calls do nothing.
 */
#include "shop/machines/CargoProduct.h"

#include "engine/core/Random.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

void CargoProduct::Describe(engine::TypeInfo<CargoProduct>& type) { type.Base<engine::Behaviour>(); }

void CargoProduct::Awake() {
    _rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    if (!_rb) CustomLogger::LogWarning(this, "No Rigidbody on the product: it cannot ride the machine or fall");
}

void CargoProduct::Start() { SetToKinematic(true); }

void CargoProduct::SetToKinematic(bool isKinematic) {
    engine::Rigidbody* body = _rb.get();
    if (!body) return;
    body->SetKinematic(isKinematic);
    body->SetUseGravity(!isKinematic);
}

void CargoProduct::ApplyForce(float force) {
    // Must come before the push: a kinematic body does not respond to forces or torque.
    SetToKinematic(false);
    engine::Rigidbody* body = _rb.get();
    if (!body) return;
    body->AddForce({force, 0.0f, 0.0f}, engine::ForceMode::Impulse);
    const float spin = static_cast<float>(engine::Random::Range(10, 30));
    body->AddTorque(engine::Random::insideUnitSphere() * spin, engine::ForceMode::Force);
}

ENGINE_COMPONENT(CargoProduct)
