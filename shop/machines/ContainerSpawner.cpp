/*
 * Takes one crate through four calls that the worker's states make in order: spawn into the
 * worker's hands, drop at the machine, pick up again, hand over. The crate reference is the shared
 * state: spawning does nothing while it is set, and the other three do nothing while it is empty
 * or when no Worker sits on this object.
 */
#include "shop/machines/ContainerSpawner.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/CustomLogger.h"
#include "shop/actors/Worker.h"

namespace Shop::Machines {

using Brackwell::Utilities::Debuggers::CustomLogger;

void ContainerSpawner::Describe(engine::TypeInfo<ContainerSpawner>& type) {
    type.Base<engine::Behaviour>().Field("cratePrefab", &ContainerSpawner::cratePrefab);
}

void ContainerSpawner::Awake() {
    _worker = engine::Ref<Actors::Workers::Base::Worker>(GetComponent<Actors::Workers::Base::Worker>());
    if (_worker) _dummyPosition = engine::Ref<engine::Transform>(_worker->DummyContainerPosition());
}

void ContainerSpawner::SpawnContainer() {
    if (_container) return;
    engine::GameObject* prefab = cratePrefab.get();
    if (!prefab || !prefab->GetComponent<ShopContainerCrate>()) {
        CustomLogger::LogWarning(this, "The crate template is missing or has no ShopContainerCrate");
        return;
    }
    // Without a hand position from the worker the crate appears at this object's own transform.
    engine::Vector3 at = _dummyPosition ? _dummyPosition->position() : transform().position();
    engine::GameObject& crate = engine::Instantiate(*prefab, at, engine::Quaternion(1, 0, 0, 0));
    _container = engine::Ref<ShopContainerCrate>(crate.GetComponent<ShopContainerCrate>());
    _containerTransform = engine::Ref<engine::Transform>(&crate.transform());
    if (_worker) _worker->PickupContainer(&crate.transform());
}

void ContainerSpawner::DropTargetContainer() {
    if (!_container || !_worker) return;
    _container->CanAcceptCargo(true);
    if (auto* machine = _worker->TargetMachine()) _worker->DropContainer(machine->ContainerDropPoint());
}

void ContainerSpawner::PickupTargetContainer() {
    if (!_container || !_worker) return;
    _container->CanAcceptCargo(true);
    // The products are fixed before the crate is lifted, so they do not fall or slide as it is
    // carried.
    _container->SetCargoToKinematic();
    _worker->PickupContainer(_containerTransform.get());
}

void ContainerSpawner::HandOverContainer() {
    if (!_container || !_worker) return;
    if (auto* customer = _worker->TargetCustomer()) customer->PickupContainer(_containerTransform.get());
    // Cleared only after the customer has been given the transform; the empty reference is what
    // lets SpawnContainer make the next order's crate.
    _container.Reset();
    _containerTransform.Reset();
}

}  // namespace Shop::Machines

ENGINE_COMPONENT(Shop::Machines::ContainerSpawner)
