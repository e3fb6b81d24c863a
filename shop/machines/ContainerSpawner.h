#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/machines/ShopContainerCrate.h"

namespace Shop::Actors::Workers::Base {
class Worker;
}

namespace Shop::Machines {

// A worker's crate: made in its hands, set at the machine to catch products,
// taken back with its products fixed, given to the customer.
class ContainerSpawner : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> cratePrefab;  // designer-set

    static void Describe(engine::TypeInfo<ContainerSpawner>& type);

    ShopContainerCrate* Container() const { return _container.get(); }

    void SpawnContainer();
    void DropTargetContainer();
    void PickupTargetContainer();
    void HandOverContainer();

protected:
    void Awake() override;

private:
    engine::Ref<ShopContainerCrate> _container;
    engine::Ref<engine::Transform> _containerTransform;
    engine::Ref<Actors::Workers::Base::Worker> _worker;
    engine::Ref<engine::Transform> _dummyPosition;
};

}  // namespace Shop::Machines
