/*
 * Runs an actor's states as routines, one at a time, and looks after its speed, animator triggers
 * and carried crate. SetState is the way into a state: Move and the debug move build a MoveState
 * for it, and ContinueLastState hands it the remembered state when OnShopActive fires.
 * EndCurrentState stops the routine and calls End, on a change of state as well as on disable, but
 * leaves _lastState alone so that there is something to restart.
 */
#include "shop/actors/ActorBase.h"

#include "engine/core/Random.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/events/ShopEvents.h"
#include "shop/actors/ActorAnimationHandler.h"
#include "shop/actors/MoveState.h"

void ActorBase::Describe(engine::TypeInfo<ActorBase>& type) {
    type.Base<engine::Behaviour>()
        .Field("baseMovementSpeed", &ActorBase::baseMovementSpeed)
        .Field("animator", &ActorBase::animator)
        .Field("dummyContainer", &ActorBase::dummyContainer)
        .Operation("DebugMoveToRandomPoint", &ActorBase::DebugMoveToRandomPoint);
}

engine::Transform* ActorBase::DummyContainerPosition() const {
    return dummyContainer ? &dummyContainer->transform() : nullptr;
}

void ActorBase::Awake() {
    _agent = GetComponent<engine::NavMeshAgent>();
    _animHandler = GetComponent<ActorAnimationHandler>();
}

void ActorBase::Start() {
    // Switches off the renderer only; its transform goes on serving as the carry anchor.
    if (dummyContainer) dummyContainer->SetEnabled(false);
    if (!_subscribed) {
        ::Events::ShopEvents::OnShopActive.Add(this, &ActorBase::ContinueLastState);
        _subscribed = true;
    }
}

void ActorBase::OnDisable() { EndCurrentState(); }

void ActorBase::OnDestroy() {
    if (_subscribed) ::Events::ShopEvents::OnShopActive.Remove(this, &ActorBase::ContinueLastState);
    _subscribed = false;
}

void ActorBase::SetState(std::shared_ptr<ActorState> state) {
    // Tested before anything is ended, so a refused call leaves the current state running.
    if (!state || !gameObject().activeInHierarchy()) return;
    EndCurrentState();
    _currentState = state;
    engine::RoutineHandle started = StartRoutine(state->Start());
    // A state that set the next state in its first step left that state's
    // routine recorded; only the routine of the current state is kept.
    if (_currentState == state) _currentRoutine = started;
    // Copies _currentState rather than `state`: if the first step of A already switched to B, the
    // last state must be B.
    _lastState = _currentState;
}

void ActorBase::EndCurrentState() {
    if (_currentRoutine) StopRoutine(_currentRoutine);
    // Keep the state alive through its End even if End sets another state.
    std::shared_ptr<ActorState> ending = std::move(_currentState);
    _currentState.reset();
    // _currentState is already empty here, so an EndCurrentState called from within End does not
    // run End twice.
    if (ending) ending->End();
}

void ActorBase::ContinueLastState() {
    if (_lastState) SetState(_lastState);
}

void ActorBase::Move(engine::Transform* target, Callback onDestinationReachedAction) {
    // With no target the current state goes on and the callback is dropped without being called.
    if (!target) return;
    SetState(std::make_shared<MoveState>(this, target->position(), target->eulerAngles(), _isCarrying,
                                         std::move(onDestinationReachedAction)));
}

void ActorBase::SetMovementSpeed(float speed) {
    _currentMovementSpeed = speed;
    if (_agent) _agent->speed = speed;
}

void ActorBase::SetAnimation(int id) {
    if (animator) animator->SetTrigger(id);
}

void ActorBase::ResetAnimationTriggers() {
    if (!animator) return;
    // Goes by the controller's own parameter list, so no ids need to be known here; parameters of
    // other types keep their values.
    for (const engine::AnimatorControllerParameter& p : animator->parameters())
        if (p.type == engine::AnimatorParameterType::Trigger) animator->ResetTrigger(p.nameHash);
}

void ActorBase::PickupContainer(engine::Transform* container) {
    _currentContainer = container;
    _isCarrying = true;
    AttachContainer(DummyContainerPosition());
}

void ActorBase::DropContainer(engine::Transform* dropPoint) {
    _isCarrying = false;
    // Must come before the Reset, since AttachContainer takes the crate from _currentContainer.
    AttachContainer(dropPoint);
    _currentContainer.Reset();
}

void ActorBase::AttachContainer(engine::Transform* parent) {
    engine::Transform* crate = _currentContainer.get();
    if (!crate) return;
    crate->SetParent(parent, true);
    crate->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The crate glides to the parent's origin over 0.2 seconds, while its scale and rotation are
    // set at once.
    engine::TransformTweens::LocalMove(*crate, {0.0f, 0.0f, 0.0f}, 0.2f);
    crate->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void ActorBase::DebugMoveToRandomPoint() {
    engine::Vector3 p = transform().position();
    // Each axis is drawn on its own: from x = 5 the goal lies between -5 and 15. Height and facing
    // stay as they are.
    p.x += engine::Random::Range(-10.0f, 10.0f);
    p.z += engine::Random::Range(-10.0f, 10.0f);
    SetState(std::make_shared<MoveState>(this, p, transform().eulerAngles(), _isCarrying, nullptr));
}

ENGINE_COMPONENT(ActorBase)
