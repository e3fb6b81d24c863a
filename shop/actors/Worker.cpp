/*
 * Gives a worker the steps its states are built from: choosing a customer and the matching
 * machine, walking to a place, and showing a countdown or a popup. SetTargetCustomer begins a job
 * by storing the customer and entering MoveToCustomerState, and SetTargetMachine relies on that
 * stored customer. The MoveTo methods set _finalRotation and pass the position to StartWalk, whose
 * routine turns the worker and runs the callback on arrival. Walks and timers report back through
 * callbacks, so a step that returns early without calling back leaves its caller waiting.
 */
#include "shop/actors/Worker.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/CustomerEvents.h"
#include "framework/events/ShopEvents.h"
#include "engine/core/Objects.h"
#include "shop/actors/MoveState.h"
#include "shop/actors/ShopComputer.h"
#include "shop/actors/WorkerStates.h"
#include "shop/machines/ContainerSpawner.h"
#include "shop/machines/ShopMachineManager.h"
#include "shop/managers/ShopUpgradesManager.h"
#include "shop/money/ScorePopup.h"
#include "shop/ui/WorkerTimerUI.h"

namespace Shop::Actors::Workers::Base {

using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::ShopEvents;

void Worker::Describe(engine::TypeInfo<Worker>& type) {
    type.Base<ActorBase>()
        .Field("customerOrderTime", &Worker::customerOrderTime)
        .Field("computerTime", &Worker::computerTime)
        .Field("effectsParent", &Worker::effectsParent)
        .Field("scorePopupPrefab", &Worker::scorePopupPrefab)
        .Field("sleepyEffect", &Worker::sleepyEffect)
        .Field("customerPositionOffset", &Worker::customerPositionOffset)
        .Field("machineTime", &Worker::machineTime)
        .Field("customerTime", &Worker::customerTime);
}

void Worker::Awake() {
    _workerTimerUI = engine::Ref<WorkerTimerUI>(GetComponentInChildren<WorkerTimerUI>(true));
    _containerSpawner = engine::Ref<Machines::ContainerSpawner>(GetComponent<Machines::ContainerSpawner>());
    _shopComputer = engine::Ref<Machines::ShopComputer>(engine::FindObjectOfType<Machines::ShopComputer>());
    ActorBase::Awake();
}

void Worker::OnEnable() {
    ActorBase::OnEnable();
    ShopEvents::OnApplyWorkerMovementUpgrade.Add(this, &Worker::SetUpgradedMovementSpeed);
}

void Worker::OnDisable() {
    ActorBase::OnDisable();
    ShopEvents::OnApplyWorkerMovementUpgrade.Remove(this, &Worker::SetUpgradedMovementSpeed);
}

void Worker::Start() {
    _shopMachineHandlers.clear();
    // Without a manager the list stays empty, and SetTargetMachine then finds no machine.
    if (Managers::ShopMachineManager* manager = Managers::ShopMachineManager::Instance())
        _shopMachineHandlers = manager->MachineHandlers();
    SetState(std::make_shared<States::IdleState>(this));
    Managers::ShopUpgradesManager* upgrades = Managers::ShopUpgradesManager::Instance();
    SetUpgradedMovementSpeed(upgrades ? upgrades->TotalWorkerMovementUpgrades() : 0.0f);
    ActorBase::Start();
}

void Worker::SetTargetCustomer(Customer* customer) {
    // Stored before the event and the state change, since the MoveTo methods and SetTargetMachine
    // read the customer from here.
    _targetCustomer = engine::Ref<Customer>(customer);
    CustomerEvents::OnWorkerAssigned.Raise(customer);
    SetState(std::make_shared<States::MoveToCustomerState>(this));
}

void Worker::SetTargetMachine() {
    // Cleared first, so a customer without a matching machine leaves no target from the previous
    // job.
    _targetMachine.Reset();
    Customer* customer = _targetCustomer.get();
    if (!customer) return;
    // Machine and customer match when they share the same settings object, compared by address. If
    // several handlers match, the last one in the list is taken.
    for (const auto& handler : _shopMachineHandlers)
        if (handler && handler->ShopMachineSettings() == customer->MachineSettings()) _targetMachine = handler;
}

void Worker::SetUpgradedMovementSpeed(float moveSpeedUpgrades) {
    SetMovementSpeed(baseMovementSpeed + baseMovementSpeed * moveSpeedUpgrades / 100.0f);
    // Upgrades also shorten order taking. At 50 percent a base speed of 2 becomes 3, and an order
    // time of 6 seconds becomes 6 / 1.5 = 4. Both start from the designer's values, so repeated
    // calls do not add up.
    customerTime = customerOrderTime / (moveSpeedUpgrades / 100.0f + 1.0f);
}

void Worker::MoveToCustomerPosition(Callback callback) {
    Customer* customer = _targetCustomer.get();
    // With no customer there is no walk and the callback is never run; the two machine walks below
    // do the same when their point is missing.
    if (!customer) return;
    _finalRotation = {0.0f, 0.0f, 0.0f};
    StartWalk(customer->transform().position() + customerPositionOffset, std::move(callback));
}

void Worker::MoveToMachineWaitingPoint(Callback callback) {
    Handler* machine = _targetMachine.get();
    engine::Transform* point = machine ? machine->WaitingPosition() : nullptr;
    if (!point) return;
    // Must be set before the walk starts, because Walk reads this member on arrival and does not
    // get the rotation as a parameter.
    _finalRotation = point->eulerAngles();
    StartWalk(point->position(), std::move(callback));
}

void Worker::MoveToMachine(Callback callback) {
    Handler* machine = _targetMachine.get();
    engine::Transform* point = machine ? machine->OperationPosition() : nullptr;
    if (!point) return;
    _finalRotation = point->eulerAngles();
    StartWalk(point->position(), std::move(callback));
}

void Worker::MoveToComputer(Callback callback) {
    Machines::ShopComputer* computer = _shopComputer.get();
    engine::Transform* entry = computer ? computer->EntryPoint() : nullptr;
    if (!entry) {
        CustomLogger::LogWarning(this, "No shop computer with an entry point to walk to");
        return;
    }
    engine::Transform* at = computer->WorkerPosition();
    // The worker walks to the entry point but turns the way the worker position faces, ready to
    // take its place there.
    _finalRotation = at ? at->eulerAngles() : entry->eulerAngles();
    StartWalk(entry->position(), std::move(callback));
}

void Worker::StartWalk(const engine::Vector3& target, Callback callback) {
    StartRoutine(Walk(target, std::move(callback)));
}

bool Worker::Arrived() const {
    const engine::NavMeshAgent* agent = Agent();
    // A missing or stopped agent counts as arrived; otherwise Walk would poll forever. A worker
    // without an agent therefore turns and calls back at once, without moving.
    return !agent || agent->isStopped() || MoveState::IsDestinationReached(agent);
}

// Target and callback are taken by value because the routine outlives the call that started it; a
// reference to the caller's vector would dangle after the first wait.
engine::Routine Worker::Walk(engine::Vector3 target, Callback callback) {
    // Ends the turn of an earlier walk, which would otherwise keep rotating the worker as it sets
    // off.
    if (engine::Tweens::IsTweening(transform())) engine::Tweens::Kill(transform());
    if (engine::NavMeshAgent* agent = Agent()) {
        agent->SetIsStopped(false);
        agent->SetDestination(target);
    }
    while (!Arrived()) co_await engine::WaitForEndOfFrame();
    engine::Tweens::Kill(transform());
    engine::TransformTweens::Rotate(transform(), _finalRotation, 0.2f, engine::RotateMode::Shortest)
        .SetEase(engine::Ease::OutQuad);
    // The turn has only just begun here, so the callback runs while the worker is still rotating.
    if (callback) callback();
}

void Worker::ShowCustomerOrderTimeUI(Callback callback) {
    if (WorkerTimerUI* timer = _workerTimerUI.get()) {
        // The callback goes to the timer, so the next step waits for the countdown.
        timer->Show(customerTime, std::move(callback));
        return;
    }
    // Without a bubble the order still takes its time.
    CustomLogger::LogWarning(this, "No countdown bubble among the worker's children");
    if (callback) callback();
}

void Worker::ShowMachineTimeUI() {
    // The time is read from the machine each time, as it differs between machines. Without a
    // target machine the last value, at first the designer's, is shown.
    if (Handler* machine = _targetMachine.get()) machineTime = machine->GetMachineTime();
    // No callback is passed: this countdown is only a display, and nothing here continues when it
    // ends.
    if (WorkerTimerUI* timer = _workerTimerUI.get()) timer->Show(machineTime, nullptr);
}

void Worker::ShowComputerTimeUI(Callback callback) {
    if (WorkerTimerUI* timer = _workerTimerUI.get()) {
        timer->Show(computerTime, std::move(callback));
        return;
    }
    if (callback) callback();
}

void Worker::HideMachineTime() {
    if (WorkerTimerUI* timer = _workerTimerUI.get()) timer->Hide();
}

void Worker::ShowPopup(int amount) {
    engine::GameObject* prefab = scorePopupPrefab.get();
    if (!prefab) return;
    // Created under the worker's parent and not under the worker, so the popup stays where it
    // appeared when the worker walks on.
    engine::GameObject& popup = engine::Instantiate(*prefab, transform().parent());
    // Without an effects parent the popup keeps the position it was created with.
    if (effectsParent) popup.transform().SetPosition(effectsParent->position());
    if (auto* score = popup.GetComponent<::UI::ScorePopup>()) score->Show(amount);
}

}  // namespace Shop::Actors::Workers::Base

ENGINE_COMPONENT(Shop::Actors::Workers::Base::Worker)
