#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "shop/actors/ActorState.h"

#include <functional>

// A walk to a point: sets the agent going at the end of the frame, polls for
// arrival at the end of every frame, then turns to the final rotation, calls
// back and stops. A walk ended early never calls back; restarted, it walks
// again from the beginning.
class MoveState : public ActorState {
public:
    inline static const int Idle = engine::Animator::StringToHash("Idle");
    inline static const int Walking = engine::Animator::StringToHash("Walking");
    inline static const int IdleCarry = engine::Animator::StringToHash("IdleCarry");
    inline static const int WalkingCarry = engine::Animator::StringToHash("WalkingCarry");

    MoveState(ActorBase* actor, const engine::Vector3& destination, const engine::Vector3& finalRotation,
              bool isCarrying, std::function<void()> onDestinationReachedAction);

    engine::Routine Start() override;
    void End() override { Stop(); }

    bool IsDestinationReached() const { return IsDestinationReached(_agent.get()); }
    // The arrival test of every walk, the workers' own walks included.
    static bool IsDestinationReached(const engine::NavMeshAgent* agent);
    void OnDestinationReached();
    void Stop();

    const engine::Vector3& Destination() const { return _destination; }
    bool IsCarrying() const { return _isCarrying; }

private:
    engine::Routine Walk(std::shared_ptr<ActorState> keep);

    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Vector3 _destination;
    engine::Vector3 _finalRotation;
    bool _isCarrying;
    std::function<void()> _onDestinationReachedAction;
};
