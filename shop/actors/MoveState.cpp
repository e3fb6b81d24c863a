/*
 * Walks an actor to a point with its navigation agent. Walk runs as a routine that polls the
 * arrival test, then OnDestinationReached turns the actor, calls back and stops the agent. Stop is
 * shared by that normal ending and by End().
 */
#include "shop/actors/MoveState.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"
#include "shop/actors/ActorBase.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

MoveState::MoveState(ActorBase* actor, const engine::Vector3& destination, const engine::Vector3& finalRotation,
                     bool isCarrying, std::function<void()> onDestinationReachedAction)
    : ActorState(actor),
      _transform(actor ? &actor->transform() : nullptr),
      _agent(actor ? actor->Agent() : nullptr),
      _destination(destination),
      _finalRotation(finalRotation),
      _isCarrying(isCarrying),
      _onDestinationReachedAction(std::move(onDestinationReachedAction)) {}

engine::Routine MoveState::Start() { return Walk(Keep()); }

engine::Routine MoveState::Walk(std::shared_ptr<ActorState>) {
    // A callback in OnDestinationReached may start the next walk before that method reaches its
    // own Stop(). Waiting here lets Stop() go first, so it does not halt the agent the new walk
    // has just set going.
    co_await engine::WaitForEndOfFrame();
    // Cuts the arrival turn of a walk that ended in the previous frame.
    if (_transform && engine::Tweens::IsTweening(*_transform)) engine::Tweens::Kill(*_transform);
    if (!_agent) {
        CustomLogger::LogError(_actor.get(), "No navigation agent to walk with.");
        co_return;
    }
    _agent->SetIsStopped(false);
    _agent->SetDestination(_destination);
    if (ActorBase* actor = _actor.get()) actor->SetAnimation(_isCarrying ? WalkingCarry : Walking);
    while (_agent && !IsDestinationReached() && !_agent->isStopped()) co_await engine::WaitForEndOfFrame();
    OnDestinationReached();
}

bool MoveState::IsDestinationReached(const engine::NavMeshAgent* agent) {
    // While a path is still being computed the remaining distance says nothing about the new
    // destination.
    if (!agent || agent->pathPending()) return false;
    if (agent->remainingDistance() > agent->stoppingDistance) return false;
    if (!agent->hasPath()) return true;
    const engine::Vector3 v = agent->velocity();
    // Being near is not enough while a path remains: at 0.4 from the goal with a stopping distance
    // of 0.5, the walk goes on until the agent stands still.
    return v.x * v.x + v.y * v.y + v.z * v.z == 0.0f;
}

void MoveState::OnDestinationReached() {
    if (engine::Transform* t = _transform.get()) {
        engine::Tweens::Kill(*t);
        engine::TransformTweens::Rotate(*t, _finalRotation, 0.2f, engine::RotateMode::Shortest)
            .SetEase(engine::Ease::OutQuad);
    }
    if (_onDestinationReachedAction) {
        // The callback may replace this state; hold it so the call survives.
        std::function<void()> action = _onDestinationReachedAction;
        action();
    }
    Stop();
}

void MoveState::Stop() {
    engine::NavMeshAgent* agent = _agent.get();
    // Does nothing on an agent already stopped, so End() after a finished walk does not put the
    // idle animation over a later one.
    if (!agent || !agent->gameObject().activeInHierarchy() || agent->isStopped()) return;
    agent->SetIsStopped(true);
    if (ActorBase* actor = _actor.get()) actor->SetAnimation(_isCarrying ? IdleCarry : Idle);
}
