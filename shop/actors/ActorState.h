#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>

class ActorBase;

// One behaviour of an actor. The actor keeps its current and its last state
// alive; a state's routine also holds its own state (see Keep), so a state
// replaced from inside its own step is not freed under that step.
class ActorState : public std::enable_shared_from_this<ActorState> {
public:
    explicit ActorState(ActorBase* actor);
    virtual ~ActorState() = default;
    ActorState(const ActorState&) = delete;
    ActorState& operator=(const ActorState&) = delete;

    ActorBase* Actor() const { return _actor.get(); }

    // The state's routine. A state that does all its work on entry does it
    // here and returns the base routine, which ends at once.
    virtual engine::Routine Start();
    virtual void End() {}
    virtual engine::Routine Paused();
    virtual engine::Routine Resume();

protected:
    // A routine that ends at once.
    static engine::Routine Done();
    // Handed to a state's routine as a parameter so its frame owns the state.
    std::shared_ptr<ActorState> Keep() { return shared_from_this(); }

    engine::Ref<ActorBase> _actor;
};
