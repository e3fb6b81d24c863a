/*
 * Sends the animal along its path when a cargo succeeds, and keeps the run animation on for the
 * length of the walk. The components are fetched in Awake, and the event subscription lasts only
 * while the component is enabled.
 */
#include "levels/world/AnimalController.h"

#include "framework/events/CargoEvents.h"
#include "levels/world/AnimalAnimationHandler.h"

namespace Animals {

void AnimalController::Describe(engine::TypeInfo<AnimalController>& t) {
    t.Base<engine::Behaviour>()
        .Field("speed", &AnimalController::speed)
        .Operation("StartMovementDebug", &AnimalController::StartMovementDebug);
}

void AnimalController::Awake() {
    _path = GetComponent<engine::TweenPathComponent>();
    _animController = GetComponent<AnimalAnimationHandler>();
}

void AnimalController::OnEnable() { CargoEvents::OnSucceeded.Add(this, &AnimalController::StartMovement); }

void AnimalController::OnDisable() { CargoEvents::OnSucceeded.Remove(this, &AnimalController::StartMovement); }

void AnimalController::Start() {
    // Face the way it will walk; a path of one point has no way to face.
    if (_path && _path->waypoints.size() >= 2) transform().LookAt(_path->waypoints[1]);
}

void AnimalController::StartMovement(int) {
    // Later deliveries stop here; without a path the flag stays unset.
    if (!_path || _moveOnce) return;
    _moveOnce = true;
    _path->duration = speed;
    // Makes the tween read duration as a speed: at 12, a path of 36 units takes 3 seconds.
    _path->isSpeedBased = true;
    // The callbacks hold this reference rather than the controller, and test it before use.
    engine::Ref<AnimalAnimationHandler> anim = _animController;
    engine::TweenHandle walk = _path->GetTween();
    walk.OnStart([anim] {
            if (anim) anim->RunAnim(true);
        })
        .OnComplete([anim] {
            if (anim) anim->RunAnim(false);
        });
    walk.Play();
}

}  // namespace Animals

ENGINE_COMPONENT(Animals::AnimalController)
