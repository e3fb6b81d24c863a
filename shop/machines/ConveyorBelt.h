#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/data/ShopMachineSettings.h"

namespace Shop::Machines {

class ShopMachineHandler;

// The products waiting in front of a machine. Each time the handler takes a
// unit of stock, one product appears at the far end and every product moves
// one slot towards the machine; the front one rides into the machine body.
class ConveyorBelt : public engine::Behaviour {
public:
    using MachineSettings = Products::Base::ShopMachineSettings;

    // Designer-set. Child 0 of positionsParent is the slot farthest from the
    // machine, the last child the nearest.
    engine::Ref<engine::Transform> positionsParent;
    float moveDistance = 1.5f;  // world x of one step: the slots' spacing
    float moveDuration = 1.0f;  // replaced by the handler's conveyor duration

    // Rebuilds the belt for a stock: the old products go, the slots from the
    // machine's end back to slot 1 fill while the stock lasts.
    void Initialize(MachineSettings* settings, int stock);
    void SetMachineTime(float conveyor, float start, float end);
    // One step: a product at slot 0, every product one slot on.
    void MoveCargo();
    // Stops every product on the belt where it is.
    void Stop();

    int ProductCount() const { return _productCount; }
    engine::Transform* CargoParent() const { return _cargoParent.get(); }

    static void Describe(engine::TypeInfo<ConveyorBelt>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SpawnCargo(const engine::Vector3& position);
    engine::Transform* Slot(int index) const;
    int SlotCount() const;

    engine::Ref<engine::GameObject> _cargo;
    int _productCount = 0;
    engine::Ref<engine::Transform> _cargoParent;
    engine::Ref<ShopMachineHandler> _handler;
};

}  // namespace Shop::Machines
