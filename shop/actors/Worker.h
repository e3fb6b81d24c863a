#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/actors/ActorBase.h"
#include "shop/actors/Customer.h"
#include "shop/machines/ShopMachineHandler.h"

#include <vector>

class WorkerTimerUI;

namespace Shop::Machines {
class ContainerSpawner;
class ShopComputer;
}  // namespace Shop::Machines

namespace Shop::Actors::Workers::Base {

// A worker runs the shop: takes the next waiting customer's order, fetches a
// crate, fills it through the ordered product's machine, carries it back,
// credits its price and hands it over, then takes the next customer.
class Worker : public ActorBase {
public:
    using Customer = Customers::Base::Customer;
    using Handler = Machines::ShopMachineHandler;

    // Designer-set.
    float customerOrderTime = 3.0f;  // seconds, before upgrades
    float computerTime = 3.0f;
    engine::Ref<engine::Transform> effectsParent;
    engine::Ref<engine::GameObject> scorePopupPrefab;
    engine::Ref<engine::ParticleSystem> sleepyEffect;
    engine::Vector3 customerPositionOffset{0.0f, 0.0f, 0.0f};  // world space

    float machineTime = 3.0f;   // the last machine time shown
    float customerTime = 3.0f;  // the order time now

    static void Describe(engine::TypeInfo<Worker>& type);

    Customer* TargetCustomer() const { return _targetCustomer.get(); }
    Handler* TargetMachine() const { return _targetMachine.get(); }
    Machines::ContainerSpawner* ContainerSpawner() const { return _containerSpawner.get(); }
    Machines::ShopComputer* ShopComputer() const { return _shopComputer.get(); }
    engine::ParticleSystem* SleepyEffect() const { return sleepyEffect.get(); }
    bool IsAvailable() const { return _isAvailable; }
    void SetAvailability(bool available) { _isAvailable = available; }

    void SetTargetCustomer(Customer* customer);
    // The last machine whose product the customer ordered; none when no
    // machine makes it (every order starts without one, so a missing machine
    // never sends the worker to the previous order's).
    void SetTargetMachine();
    void SetUpgradedMovementSpeed(float moveSpeedUpgrades);

    void MoveToCustomerPosition(Callback callback);
    void MoveToMachineWaitingPoint(Callback callback);
    void MoveToMachine(Callback callback);
    void MoveToComputer(Callback callback);

    void ShowCustomerOrderTimeUI(Callback callback);
    void ShowMachineTimeUI();
    void ShowComputerTimeUI(Callback callback);
    void HideMachineTime();
    void ShowPopup(int amount);
    void SetNewState(std::shared_ptr<ActorState> state) { SetState(std::move(state)); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // A walk of its own beside the state's routine: ending a state does not
    // stop it; deactivating the worker does.
    void StartWalk(const engine::Vector3& target, Callback callback);
    engine::Routine Walk(engine::Vector3 target, Callback callback);
    bool Arrived() const;

    bool _isAvailable = true;
    engine::Ref<Customer> _targetCustomer;
    engine::Ref<Handler> _targetMachine;
    engine::Vector3 _finalRotation{0.0f, 0.0f, 0.0f};
    std::vector<engine::Ref<Handler>> _shopMachineHandlers;
    engine::Ref<WorkerTimerUI> _workerTimerUI;
    engine::Ref<Machines::ContainerSpawner> _containerSpawner;
    engine::Ref<Machines::ShopComputer> _shopComputer;
};

}  // namespace Shop::Actors::Workers::Base
