/*
 * Drives a worker round its serving cycle: idle, walk to the customer, take the order, walk to the
 * machine, run it, deliver, hand over, idle again. Most states pass Then(this) to a walk, timer or
 * machine, whose callback enters NextState and sets the following state; idle instead ends by
 * giving the worker a customer. The customer, machine and crate travel on the worker, not from
 * state to state. A worker can vanish during a wait, so W() is read again afterwards.
 */
#include "shop/actors/WorkerStates.h"

#include "engine/navigation/NavMeshAgent.h"
#include "framework/events/CurrencyEvents.h"
#include "shop/actors/ShopComputer.h"
#include "shop/actors/Worker.h"
#include "shop/machines/ContainerSpawner.h"
#include "shop/managers/CustomerManager.h"

namespace Shop::Actors::Workers::States {

namespace {

void SetPriority(Worker* worker, int priority) {
    if (engine::NavMeshAgent* agent = worker->Agent()) agent->avoidancePriority = priority;
}

// A state's callback, safe to run after the worker is gone.
template <class S>
std::function<void()> Then(S* state) {
    // The lambda shares ownership of the state, so the state stays alive until the callback is
    // dropped, even if the worker has moved on to another one.
    std::shared_ptr<S> keep = std::static_pointer_cast<S>(state->shared_from_this());
    return [keep] { keep->NextState(); };
}

}  // namespace

WorkerState::WorkerState(Worker* worker) : ActorState(worker), _worker(worker) {}

Worker* WorkerState::W() const { return _worker.get(); }

engine::Routine IdleState::Start() {
    Worker* w = W();
    if (!w) return Done();
    w->SetAvailability(true);
    SetPriority(w, 50);
    if (engine::ParticleSystem* sleepy = w->SleepyEffect()) sleepy->Play();
    return Poll(Keep());
}

// The unnamed parameter lives in the coroutine's frame and holds the state while the routine is
// suspended; without it a state replaced during a wait could be freed under the routine. The other
// routines that take Keep() rely on the same thing.
engine::Routine IdleState::Poll(std::shared_ptr<ActorState>) {
    auto& queue = Managers::CustomerManager::AvailableCustomers();
    // Only the front is cleaned: an empty entry behind a live customer stays until it gets there.
    // With empty, empty, A the loop drops two and hands A to the worker.
    for (;;) {
        // A customer gone from the world leaves an empty entry: drop it.
        while (!queue.empty() && !queue.front()) queue.erase(queue.begin());
        if (!queue.empty()) {
            if (Worker* w = W()) w->SetTargetCustomer(queue.front().get());
            co_return;
        }
        co_await engine::WaitForEndOfFrame();
    }
}

engine::Routine MoveToCustomerState::Start() {
    Worker* w = W();
    if (!w) return Done();
    w->SetAvailability(false);
    SetPriority(w, 45);
    w->SetAnimation(Walking);
    if (engine::ParticleSystem* sleepy = w->SleepyEffect()) {
        sleepy->Stop();
        sleepy->Clear();
    }
    w->MoveToCustomerPosition(Then(this));
    return Done();
}

void MoveToCustomerState::NextState() {
    if (Worker* w = W()) w->SetState(std::make_shared<GetOrderState>(w));
}

engine::Routine GetOrderState::Start() {
    Worker* w = W();
    if (!w) return Done();
    w->SetAnimation(IdleWaiting);
    w->ShowCustomerOrderTimeUI(Then(this));
    return Done();
}

void GetOrderState::NextState() {
    if (Worker* w = W()) w->SetState(std::make_shared<MoveToMachineState>(w));
}

engine::Routine MoveToMachineState::Start() {
    Worker* w = W();
    if (!w) return Done();
    // On a second entry the spawner still holds its crate, so no other is made.
    if (auto* spawner = w->ContainerSpawner()) spawner->SpawnContainer();
    if (auto* customer = w->TargetCustomer()) customer->PlaceOrder();
    // The machine is chosen by the ordered product, so this must follow PlaceOrder.
    w->SetTargetMachine();
    return Go(Keep());
}

engine::Routine MoveToMachineState::Go(std::shared_ptr<ActorState>) {
    // An order whose product no machine makes waits here for one.
    while (W() && !W()->TargetMachine()) {
        co_await engine::WaitForEndOfFrame();
        if (Worker* w = W()) w->SetTargetMachine();
    }
    Worker* w = W();
    if (!w) co_return;
    w->SetAnimation(WalkingCarry);
    std::shared_ptr<MoveToMachineState> self = std::static_pointer_cast<MoveToMachineState>(shared_from_this());
    // Reaching the waiting point changes only the animation; the loop below decides when to go on.
    w->MoveToMachineWaitingPoint([self] { self->IdleCarryAnim(); });
    // A locked machine keeps the worker at its waiting point.
    for (;;) {
        w = W();
        if (!w) co_return;
        Worker::Handler* machine = w->TargetMachine();
        if (machine && machine->gameObject().activeInHierarchy()) {
            Worker* owner = machine->Worker();
            // Being the owner already also counts as free, so a worker that enters this state
            // again after claiming the machine does not wait for itself.
            if (!owner || owner == w) break;
        }
        co_await engine::WaitForEndOfFrame();
    }
    w->SetAnimation(WalkingCarry);
    // Claimed before the walk, not on arrival: another worker polling this machine sees the owner
    // and keeps waiting.
    w->TargetMachine()->OccupyMachine(w);
    w->MoveToMachine(Then(this));
}

void MoveToMachineState::NextState() {
    if (Worker* w = W()) w->SetState(std::make_shared<OperateMachineState>(w));
}

void MoveToMachineState::IdleCarryAnim() {
    if (Worker* w = W()) w->SetAnimation(IdleCarry);
}

OperateMachineState::OperateMachineState(Worker* worker) : WorkerState(worker) {
    if (worker) worker->SetAnimation(IdleCarry);
}

engine::Routine OperateMachineState::Start() { return Operate(Keep()); }

engine::Routine OperateMachineState::Operate(std::shared_ptr<ActorState>) {
    for (;;) {
        Worker* w = W();
        if (!w || !w->TargetMachine()) co_return;
        if (w->TargetMachine()->IsAvailable() && w->TargetMachine()->IsInitialized()) break;
        co_await engine::WaitForEndOfFrame();
    }
    Worker* w = W();
    Worker::Handler* machine = w->TargetMachine();
    w->SetAnimation(IdleWaiting);
    machine->SetAvailability(false);
    // The crate is set down and accepting cargo before the machine starts, so it is ready when
    // products come out.
    if (auto* spawner = w->ContainerSpawner()) spawner->DropTargetContainer();
    machine->StartMachine(Then(this));
    w->ShowMachineTimeUI();
}

void OperateMachineState::NextState() {
    Worker* w = W();
    if (!w) return;
    // Ownership is given up before the delivery, so another worker can pass the owner check while
    // this one walks. The worker's own target stays set, because HandOverProduct reads the price
    // from it.
    if (Worker::Handler* machine = w->TargetMachine()) machine->OccupyMachine(nullptr);
    w->SetState(std::make_shared<DeliverToCustomerState>(w));
}

engine::Routine DeliverToCustomerState::Start() { return Deliver(Keep()); }

engine::Routine DeliverToCustomerState::Deliver(std::shared_ptr<ActorState>) {
    co_await engine::WaitForSeconds(0.4f);
    Worker* w = W();
    if (!w) co_return;
    w->HideMachineTime();
    if (auto* spawner = w->ContainerSpawner()) spawner->PickupTargetContainer();
    w->SetAnimation(WalkingCarry);
    w->MoveToCustomerPosition(Then(this));
}

void DeliverToCustomerState::NextState() {
    if (Worker* w = W()) w->SetState(std::make_shared<HandOverProduct>(w));
}

engine::Routine HandOverProduct::Start() {
    Worker* w = W();
    if (!w) return Done();
    // With no machine the price is 0, and the credit, popup and handover still run.
    int price = w->TargetMachine() ? w->TargetMachine()->ProductPrice() : 0;
    ::Events::CurrencyEvents::AddMoney(price);
    w->ShowPopup(price);
    // The spawner finds the customer through the worker, so the target customer must still be set
    // at this point.
    if (auto* spawner = w->ContainerSpawner()) spawner->HandOverContainer();
    if (auto* customer = w->TargetCustomer()) customer->ReceiveOrder();
    w->SetAnimation(Idle);
    w->SetState(std::make_shared<IdleState>(w));
    return Done();
}

engine::Routine MoveToComputerState::Start() {
    Worker* w = W();
    if (!w) return Done();
    if (auto* customer = w->TargetCustomer()) customer->PlaceOrder();
    w->SetAnimation(Walking);
    w->MoveToComputer(Then(this));
    return Done();
}

void MoveToComputerState::NextState() {
    if (Worker* w = W()) w->SetState(std::make_shared<OperateComputerState>(w));
}

}  // namespace Shop::Actors::Workers::States

engine::Routine OperateComputerState::Start() {
    using namespace Shop::Actors::Workers::States;
    Worker* w = W();
    if (!w) return Done();
    // Without a computer or a standing point only the jump is skipped: the worker types where it
    // is.
    engine::Transform* at = w->ShopComputer() ? w->ShopComputer()->WorkerPosition() : nullptr;
    if (engine::NavMeshAgent* agent = w->Agent(); agent && at) {
        // Off the mesh for a moment, so the agent does not pull the worker
        // back to where it stood.
        agent->SetEnabled(false);
        w->transform().SetPosition(at->position());
        agent->SetEnabled(true);
    } else if (at) {
        w->transform().SetPosition(at->position());
    }
    w->SetAnimation(Typing);
    w->ShowComputerTimeUI(Then(this));
    return Done();
}
