#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "shop/machines/MachineEffect.h"
#include "framework/data/ShopMachineSettings.h"

class CargoProduct;

namespace Shop::Machines {

class ShopMachineHandler;

// The machine body. A product that the belt pushes into its trigger is moved
// through the machine to its start point and its end point, the effect
// plays, and the product is pushed out into the crate; then the body asks
// the handler for the next step.
class ShopMachine : public engine::Behaviour {
public:
    using MachineSettings = Products::Base::ShopMachineSettings;

    // Designer-set.
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    engine::Ease ease = engine::Ease::Unset;  // of the move to endPoint; unset: the library's default
    float addForce = 5.0f;                    // the impulse that pushes a product out
    engine::Ref<MachineEffect> machineEffect;
    float startPointDuration = 0.3f;  // replaced by the handler's start duration
    float endPointDuration = 1.0f;    // replaced by the handler's end duration

    // Renews the holder of the products inside the machine.
    void Initialize(MachineSettings* settings, int stock);
    void SetMachineTime(float conveyor, float start, float end);
    // The shop went inactive: products entering from now on are ignored and
    // the running product stops.
    void OnLevelEnded();
    // The shop is back: products are taken again.
    void OnShopActive() { _onLevelEnded = false; }

    bool IsLevelEnded() const { return _onLevelEnded; }
    engine::Transform* CargoParent() const { return _cargoParent.get(); }
    const engine::SequenceHandle& Sequence() const { return seq; }

    static void Describe(engine::TypeInfo<ShopMachine>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void FinishCargoAnimation(CargoProduct* product);
    bool OnOwnBelt(const CargoProduct& product) const;

    engine::Ref<ShopMachineHandler> _handler;
    engine::Ref<engine::Transform> _cargoParent;
    engine::SequenceHandle seq;
    bool _onLevelEnded = false;
};

}  // namespace Shop::Machines
