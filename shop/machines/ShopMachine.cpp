#include "shop/machines/ShopMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/ShopEvents.h"
#include "shop/machines/CargoProduct.h"
#include "shop/machines/ConveyorBelt.h"
#include "shop/machines/ShopMachineHandler.h"

namespace Shop::Machines {

using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::ShopEvents;

void ShopMachine::Describe(engine::TypeInfo<ShopMachine>& type) {
    type.Base<engine::Behaviour>()
        .Field("startPoint", &ShopMachine::startPoint)
        .Field("endPoint", &ShopMachine::endPoint)
        .Field("ease", &ShopMachine::ease)
        .Field("addForce", &ShopMachine::addForce)
        .Field("machineEffect", &ShopMachine::machineEffect)
        .Field("startPointDuration", &ShopMachine::startPointDuration)
        .Field("endPointDuration", &ShopMachine::endPointDuration);
}

void ShopMachine::Awake() {
    _handler = engine::Ref<ShopMachineHandler>(GetComponentInParent<ShopMachineHandler>(true));
    if (!_handler) CustomLogger::LogWarning(this, "No ShopMachineHandler on the body or above it: no product comes next");
    if (!startPoint || !endPoint)
        CustomLogger::LogWarning(this, "startPoint or endPoint is not set: products stop where they enter");
}

void ShopMachine::OnEnable() {
    if (ShopMachineHandler* handler = _handler.get()) {
        handler->OnInitialize.Add(this, &ShopMachine::Initialize);
        handler->OnSetMachineTime.Add(this, &ShopMachine::SetMachineTime);
    }
    ShopEvents::OnShopInactive.Add(this, &ShopMachine::OnLevelEnded);
    // A body that stays enabled through a trip (outside every continuity
    // unit) would otherwise keep ignoring products and leave its worker
    // waiting for ever.
    ShopEvents::OnShopActive.Add(this, &ShopMachine::OnShopActive);
}

void ShopMachine::OnDisable() {
    if (ShopMachineHandler* handler = _handler.get()) {
        handler->OnInitialize.Remove(this, &ShopMachine::Initialize);
        handler->OnSetMachineTime.Remove(this, &ShopMachine::SetMachineTime);
    }
    ShopEvents::OnShopInactive.Remove(this, &ShopMachine::OnLevelEnded);
    ShopEvents::OnShopActive.Remove(this, &ShopMachine::OnShopActive);
}

void ShopMachine::Initialize(MachineSettings*, int) {
    // The machine starting again means the shop is back (see OnShopActive).
    _onLevelEnded = false;
    if (engine::Transform* old = _cargoParent.get()) engine::Destroy(&old->gameObject());
    engine::GameObject& holder = engine::GameObject::Create("CargoParent", &transform());
    _cargoParent = engine::Ref<engine::Transform>(&holder.transform());
}

void ShopMachine::SetMachineTime(float, float start, float end) {
    startPointDuration = start;
    endPointDuration = end;
}

void ShopMachine::OnTriggerEnter(engine::Collider& other) {
    if (_onLevelEnded) return;
    CargoProduct* product = other.GetComponent<CargoProduct>();
    if (!product || !OnOwnBelt(*product)) return;
    engine::Transform& moving = product->transform();
    moving.SetParent(_cargoParent.get(), true);
    engine::Tweens::Kill(moving);
    if (!startPoint || !endPoint) return;

    const engine::Ref<CargoProduct> held(product);
    seq = engine::Tweens::NewSequence();
    seq.Append(engine::TransformTweens::Move(moving, startPoint->position(), startPointDuration));
    seq.Append(engine::TransformTweens::Move(moving, endPoint->position(), endPointDuration)
                   .SetEase(ease)
                   .OnComplete([this, held] { FinishCargoAnimation(held.get()); }));
    seq.SetId("MachineScan").SetOwner(*this);
    if (MachineEffect* effect = machineEffect.get()) effect->Activate();
}

// Only the front product of this machine's belt comes in. A product already
// pushed out that bounces back off the crate's rim, or one riding past in a
// carried crate, would otherwise start a step of its own: the machine would
// take stock and throw products out with no crate below, and call the last
// worker's stop callback a second time.
bool ShopMachine::OnOwnBelt(const CargoProduct& product) const {
    const engine::Transform* holder = product.transform().parent();
    const ConveyorBelt* belt = holder ? product.GetComponentInParent<ConveyorBelt>(true) : nullptr;
    return belt && belt->CargoParent() == holder && belt->GetComponentInParent<ShopMachineHandler>(true) == _handler.get();
}

void ShopMachine::FinishCargoAnimation(CargoProduct* product) {
    if (product) product->ApplyForce(addForce);
    if (ShopMachineHandler* handler = _handler.get()) handler->NextCargo();
}

void ShopMachine::OnLevelEnded() {
    _onLevelEnded = true;
    seq.Kill();
}

}  // namespace Shop::Machines

ENGINE_COMPONENT(Shop::Machines::ShopMachine)
