#include "levels/game/Cargo.h"

#include "engine/core/Random.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/CargoEvents.h"

void Cargo::Describe(engine::TypeInfo<Cargo>& t) {
    t.Base<engine::Behaviour>()
        .Field("cargoID", &Cargo::cargoID)
        .Field("OnSucceededEvent", &Cargo::OnSucceededEvent)
        .Field("OnWastedEvent", &Cargo::OnWastedEvent)
        .Operation("ScaleDownToDisable", &Cargo::ScaleDownToDisable);
}

void Cargo::Awake() {
    int layer = engine::LayerMask::NameToLayer("Cargo");
    if (layer >= 0) gameObject().SetLayer(layer);
    else Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(this, "The project has no layer named Cargo");
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void Cargo::OnEnable() {
    if (!CargoEvents::OnEnabled.Empty()) CargoEvents::OnEnabled.Raise();
}

void Cargo::OnDestroy() {
    if (engine::Tweens::IsTweening(transform())) engine::Tweens::Kill(transform());
}

void Cargo::OnSucceeded(int value) {
    if (_hasSucceeded || _isWasted) return;
    _hasSucceeded = true;
    OnSucceededEvent.Invoke();
    if (!CargoEvents::OnSucceeded.Empty()) CargoEvents::OnSucceeded.Raise(value);
}

void Cargo::OnWasted(bool scaleDownToDisable) {
    // Shrinking away does not depend on the outcome.
    if (scaleDownToDisable) ScaleDownToDisable();
    if (_hasSucceeded || _isWasted) return;
    _isWasted = true;
    OnWastedEvent.Invoke();
    if (!CargoEvents::OnWasted.Empty()) CargoEvents::OnWasted.Raise();
}

void Cargo::SetKinematic(bool isKinematic, engine::Transform* parent) {
    engine::Rigidbody* body = _rigidbody.get();
    if (!body) return;
    body->SetUseGravity(!isKinematic);
    if (isKinematic) {
        // Before the switch: a kinematic body ignores velocity writes.
        body->SetVelocity(engine::Vector3(0.0f));
        body->SetAngularVelocity(engine::Vector3(0.0f));
    }
    body->SetKinematic(isKinematic);
    body->transform().SetParent(parent, true);
}

void Cargo::ScaleDownToDisable() {
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::TransformTweens::Scale(transform(), engine::Vector3(0.0f), 0.5f)
        .SetDelay(engine::Random::Range(0.3f, 0.5f))
        .OnComplete([self] {
            if (self) self->SetActive(false);
        });
}

ENGINE_COMPONENT(Cargo)
