/*
 * Places, throws and later hides a piece of debris. Activate sets the pose under the parent,
 * applies the force and starts the timer for DelayedDisable. CargoBreakable adds this component
 * without calling Activate, so its pieces get no timer and rely on their tween instead.
 */
#include "levels/cargo/CargoPart.h"

#include "engine/tween/Tweens.h"

void CargoPart::Describe(engine::TypeInfo<CargoPart>& t) {
    t.Base<engine::Behaviour>()
        .Requires<engine::Rigidbody>()
        .Field("delayedDisable", &CargoPart::delayedDisable)
        .Field("delay", &CargoPart::delay)
        .Operation("DelayedDisable", &CargoPart::DelayedDisable);
}

void CargoPart::Awake() { _rigidbody = GetComponent<engine::Rigidbody>(); }

void CargoPart::Activate(engine::Transform* parent, engine::Vector3 localPosition, engine::Vector3 localRotation,
                         engine::Vector3 localScale, engine::Vector3 force, engine::ForceMode forceMode) {
    SetLocalTransform(parent, localPosition, localRotation, localScale);
    AddForce(force, forceMode);
    // A reused part may still have a timer running: thrown at 0 and again at 1.5 seconds with a
    // delay of 2, it goes at 3.5, not at 2.
    if (IsInvoking(&CargoPart::DelayedDisable)) CancelInvoke(&CargoPart::DelayedDisable);
    if (delayedDisable) Invoke(&CargoPart::DelayedDisable, delay);
}

void CargoPart::SetLocalTransform(engine::Transform* parent, engine::Vector3 localPosition,
                                  engine::Vector3 localRotation, engine::Vector3 localScale) {
    transform().SetParent(parent, true);
    transform().SetLocalPosition(localPosition);
    transform().SetLocalEulerAngles(localRotation);
    transform().SetLocalScale(localScale);
}

void CargoPart::AddForce(engine::Vector3 force, engine::ForceMode forceMode) {
    engine::Rigidbody* body = _rigidbody.get();
    if (!body) return;
    // A kinematic body ignores forces, so this precedes the push.
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->AddForce(force, forceMode);
}

void CargoPart::DelayedDisable() { gameObject().SetActive(false); }

void CargoPart::OnDisable() {
    // A tween left running would keep changing a hidden part.
    if (engine::Tweens::IsTweening(transform())) engine::Tweens::Kill(transform());
}

ENGINE_COMPONENT(CargoPart)
