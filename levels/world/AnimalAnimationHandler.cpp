/*
 * Passes idle, run and eat requests to the Animator found among the children, and does nothing if
 * there is none. Idle is a one-shot trigger, while run and eat are flags that hold until the
 * caller clears them.
 */
#include "levels/world/AnimalAnimationHandler.h"

#include "engine/core/Random.h"

namespace Animals {

void AnimalAnimationHandler::Describe(engine::TypeInfo<AnimalAnimationHandler>& t) {
    t.Base<engine::Behaviour>().Operation("IdleAnim", &AnimalAnimationHandler::IdleAnim);
}

void AnimalAnimationHandler::Awake() { _anim = GetComponentInChildren<engine::Animator>(); }

// Animals of one level do not idle in step.
void AnimalAnimationHandler::Start() { Invoke(&AnimalAnimationHandler::IdleAnim, engine::Random::Range(0.0f, 3.0f)); }

// Start schedules this once and it does not reschedule itself.
void AnimalAnimationHandler::IdleAnim() {
    if (_anim) _anim->SetTrigger(Idle);
}

void AnimalAnimationHandler::RunAnim(bool enable) {
    if (_anim) _anim->SetBool(Run, enable);
}

void AnimalAnimationHandler::EatAnim(bool enable) {
    if (_anim) _anim->SetBool(Eat, enable);
}

}  // namespace Animals

ENGINE_COMPONENT(Animals::AnimalAnimationHandler)
