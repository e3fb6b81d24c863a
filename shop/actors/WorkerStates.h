#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "shop/actors/ActorState.h"

namespace Shop::Actors::Workers::Base {
class Worker;
}

namespace Shop::Actors::Workers::States {

using Base::Worker;

inline const int Idle = engine::Animator::StringToHash("Idle");
inline const int IdleCarry = engine::Animator::StringToHash("IdleCarry");
inline const int IdleWaiting = engine::Animator::StringToHash("IdleWaiting");
inline const int Walking = engine::Animator::StringToHash("Walking");
inline const int WalkingCarry = engine::Animator::StringToHash("WalkingCarry");
inline const int Typing = engine::Animator::StringToHash("Typing");

// The worker's states. Each starts from its entry again when the shop comes
// back from a cargo level.
class WorkerState : public ActorState {
public:
    explicit WorkerState(Worker* worker);

protected:
    Worker* W() const;
    engine::Ref<Worker> _worker;
};

// Sleeps until a customer waits at the desk, then takes the first.
class IdleState : public WorkerState {
public:
    using WorkerState::WorkerState;
    engine::Routine Start() override;

private:
    engine::Routine Poll(std::shared_ptr<ActorState> keep);
};

class MoveToCustomerState : public WorkerState {
public:
    using WorkerState::WorkerState;
    engine::Routine Start() override;
    void NextState();
};

class GetOrderState : public WorkerState {
public:
    using WorkerState::WorkerState;
    engine::Routine Start() override;
    void NextState();
};

// Fetches a crate and walks to the ordered machine, waiting its turn there.
class MoveToMachineState : public WorkerState {
public:
    using WorkerState::WorkerState;
    engine::Routine Start() override;
    void NextState();
    void IdleCarryAnim();

private:
    engine::Routine Go(std::shared_ptr<ActorState> keep);
};

// Puts the crate in the machine once it is free and stocked, and runs it.
class OperateMachineState : public WorkerState {
public:
    explicit OperateMachineState(Worker* worker);
    engine::Routine Start() override;
    void NextState();

private:
    engine::Routine Operate(std::shared_ptr<ActorState> keep);
};

class DeliverToCustomerState : public WorkerState {
public:
    using WorkerState::WorkerState;
    engine::Routine Start() override;
    void NextState();

private:
    engine::Routine Deliver(std::shared_ptr<ActorState> keep);
};

// Credits the crate's price, hands it over and goes idle, all at once.
class HandOverProduct : public WorkerState {
public:
    using WorkerState::WorkerState;
    engine::Routine Start() override;
};

// Places the customer's order and walks to the shop's computer. Nothing in
// the cycle leads here yet: the states stand ready for the computer's turn.
class MoveToComputerState : public WorkerState {
public:
    using WorkerState::WorkerState;
    engine::Routine Start() override;
    void NextState();
};

}  // namespace Shop::Actors::Workers::States

// Types at the computer for the worker's computer time, then waits there.
class OperateComputerState : public Shop::Actors::Workers::States::WorkerState {
public:
    using WorkerState::WorkerState;
    engine::Routine Start() override;
    void NextState() {}
};
