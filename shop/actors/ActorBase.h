#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/actors/ActorState.h"

#include <functional>
#include <memory>

class ActorAnimationHandler;

// A shop character: walks on the navigation mesh, carries a crate at its
// carry anchor and runs one state at a time. Deactivation ends the running
// state; the shop becoming active again restarts the last state from its
// first step.
class ActorBase : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // Designer-set.
    float baseMovementSpeed = 15.0f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Renderer> dummyContainer;

    static void Describe(engine::TypeInfo<ActorBase>& type);

    float BaseMovementSpeed() const { return baseMovementSpeed; }
    // The carry anchor.
    engine::Transform* DummyContainerPosition() const;
    ActorAnimationHandler* AnimHandler() const { return _animHandler.get(); }
    engine::NavMeshAgent* Agent() const { return _agent.get(); }
    bool IsCarrying() const { return _isCarrying; }
    float CurrentMovementSpeed() const { return _currentMovementSpeed; }
    ActorState* CurrentState() const { return _currentState.get(); }
    ActorState* LastState() const { return _lastState.get(); }
    engine::Transform* CurrentContainer() const { return _currentContainer.get(); }

    // Ends the current state and starts `state`; nothing on an inactive actor.
    void SetState(std::shared_ptr<ActorState> state);
    void EndCurrentState();
    // Restarts the last state from its first step (the shop is active again).
    void ContinueLastState();
    // Walks to the target's world pose and calls back on arrival.
    void Move(engine::Transform* target, Callback onDestinationReachedAction);
    void SetMovementSpeed(float speed);
    virtual void SetAnimation(int id);
    void ResetAnimationTriggers();
    virtual void PickupContainer(engine::Transform* container);
    virtual void DropContainer(engine::Transform* dropPoint);
    void SetCarrying(bool isCarrying) { _isCarrying = isCarrying; }
    void DebugMoveToRandomPoint();

protected:
    void Awake() override;
    void OnEnable() override {}
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AttachContainer(engine::Transform* parent);

    float _currentMovementSpeed = 0.0f;
    engine::Ref<engine::Transform> _currentContainer;
    bool _isCarrying = false;
    std::shared_ptr<ActorState> _currentState;
    std::shared_ptr<ActorState> _lastState;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::RoutineHandle _currentRoutine;
    engine::Ref<ActorAnimationHandler> _animHandler;
    bool _subscribed = false;
};
