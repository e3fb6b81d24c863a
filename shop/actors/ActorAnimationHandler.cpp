/*
 * Offers each shared animation as a method without arguments, which Describe also registers as an
 * operation. Each one passes its trigger id to Trigger, which sets it on the animator found in
 * Awake. No trigger is reset here, and the last one set is not remembered.
 */
#include "shop/actors/ActorAnimationHandler.h"

#include "shop/actors/ActorAnimationIds.h"

void ActorAnimationHandler::Describe(engine::TypeInfo<ActorAnimationHandler>& type) {
    type.Base<engine::Behaviour>()
        .Operation("IdleAnim", &ActorAnimationHandler::IdleAnim)
        .Operation("IdleCarryAnim", &ActorAnimationHandler::IdleCarryAnim)
        .Operation("IdleWaitingAnim", &ActorAnimationHandler::IdleWaitingAnim)
        .Operation("WalkingAnim", &ActorAnimationHandler::WalkingAnim)
        .Operation("WalkingCarryAnim", &ActorAnimationHandler::WalkingCarryAnim)
        .Operation("TypingAnim", &ActorAnimationHandler::TypingAnim)
        .Operation("WaveAnim", &ActorAnimationHandler::WaveAnim);
}

void ActorAnimationHandler::Awake() { _anim = GetComponentInChildren<engine::Animator>(true); }

// Without an animator, or before Awake has run, the call does nothing.
void ActorAnimationHandler::Trigger(int id) {
    if (_anim) _anim->SetTrigger(id);
}

void ActorAnimationHandler::IdleAnim() { Trigger(ActorAnimationCommon::Idle); }
void ActorAnimationHandler::IdleCarryAnim() { Trigger(ActorAnimationCommon::IdleCarry); }
void ActorAnimationHandler::IdleWaitingAnim() { Trigger(ActorAnimationCommon::IdleWaiting); }
void ActorAnimationHandler::WalkingAnim() { Trigger(ActorAnimationCommon::Walking); }
void ActorAnimationHandler::WalkingCarryAnim() { Trigger(ActorAnimationCommon::WalkingCarry); }
// Typing and Wave have ids in structs of their own, but nothing here checks what kind of character
// is asked to play them.
void ActorAnimationHandler::TypingAnim() { Trigger(ActorAnimationWorkerOnly::Typing); }
void ActorAnimationHandler::WaveAnim() { Trigger(ActorAnimationCustomerOnly::Wave); }

ENGINE_COMPONENT(ActorAnimationHandler)
