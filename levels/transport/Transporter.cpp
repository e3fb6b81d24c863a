/*
 * Moves a transporter by tween, either straight to a point or along waypoints, and reports arrival
 * through an optional callback. A carriage can ride in as its child and is later released.
 */
#include "levels/transport/Transporter.h"

#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"

namespace Transporters {

void Transporter::Describe(engine::TypeInfo<Transporter>& t) {
    t.Base<engine::Behaviour>().Field("parentCargosToThis", &Transporter::parentCargosToThis);
}

void Transporter::Move(engine::Vector3 target, float duration, engine::Ease ease, bool isRelative,
                       std::function<void()> onComplete) {
    auto tween = engine::TransformTweens::Move(transform(), target, duration).SetEase(ease).SetRelative(isRelative);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void Transporter::Move(const std::vector<engine::Vector3>& waypoints, float speed, std::function<void()> onComplete) {
    engine::PathOptions options;
    options.lookAhead = true;
    options.lookAheadAmount = 0.1f;
    // Because the tween is speed-based, the number passed is a speed, and a longer path takes
    // longer.
    auto tween = engine::TransformTweens::Path(transform(), waypoints, speed, options)
                     .SetSpeedBased(true)
                     .SetEase(engine::Ease::OutSine);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void Transporter::OnTriggerEnter(engine::Collider& other) {
    // There is no check for cargo: any collider that enters becomes a child and travels along.
    if (parentCargosToThis) other.transform().SetParent(&transform(), true);
}

// Without this, a tween still running would go on driving a destroyed transform.
void Transporter::OnDestroy() { engine::Tweens::Kill(transform()); }

void TransportCarriage::Describe(engine::TypeInfo<TransportCarriage>& t) {
    t.Base<engine::Behaviour>().Field("detachDelay", &TransportCarriage::detachDelay);
}

void TransportCarriage::DetachCarriage() {
    engine::Transform* parent = transform().parent();
    // Moves up one level, beside the transporter, so its later moves no longer carry the carriage.
    // Without a parent it stays at the root.
    transform().SetParent(parent ? parent->parent() : nullptr, true);
}

}  // namespace Transporters

ENGINE_COMPONENT(Transporters::Transporter)
ENGINE_COMPONENT(Transporters::TransportCarriage)
