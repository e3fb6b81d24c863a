/*
 * Feeds products to a machine in steps. The handler's initialize event fills the slots from stock;
 * a scanned product then adds a new one at slot 0 and tweens everything under the holder along x,
 * and the shop going inactive kills those tweens. The holder, _cargoParent, is the shared list: a
 * product taken out of it no longer moves with the belt. Slots only place new products, while
 * moveDistance sets the length of a step.
 */
#include "shop/machines/ConveyorBelt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/ShopEvents.h"
#include "shop/machines/ShopMachineHandler.h"

#include <string>
#include <vector>

namespace Shop::Machines {

using Brackwell::Utilities::Debuggers::CustomLogger;
using ::Events::ShopEvents;

void ConveyorBelt::Describe(engine::TypeInfo<ConveyorBelt>& type) {
    type.Base<engine::Behaviour>()
        .Field("positionsParent", &ConveyorBelt::positionsParent)
        .Field("moveDistance", &ConveyorBelt::moveDistance)
        .Field("moveDuration", &ConveyorBelt::moveDuration);
}

void ConveyorBelt::Awake() {
    // OnEnable and OnDisable subscribe through this reference, so it has to be found before them.
    _handler = engine::Ref<ShopMachineHandler>(GetComponentInParent<ShopMachineHandler>(true));
    if (!_handler) CustomLogger::LogWarning(this, "No ShopMachineHandler on the belt or above it: the belt never moves");
    if (SlotCount() < 2)
        CustomLogger::LogWarning(this, "positionsParent needs at least two slots: the belt has nowhere to carry products");
}

void ConveyorBelt::OnEnable() {
    if (ShopMachineHandler* handler = _handler.get()) {
        handler->OnInitialize.Add(this, &ConveyorBelt::Initialize);
        handler->OnSetMachineTime.Add(this, &ConveyorBelt::SetMachineTime);
        handler->OnProductScanned.Add(this, &ConveyorBelt::MoveCargo);
    }
    ShopEvents::OnShopInactive.Add(this, &ConveyorBelt::Stop);
}

void ConveyorBelt::OnDisable() {
    if (ShopMachineHandler* handler = _handler.get()) {
        handler->OnInitialize.Remove(this, &ConveyorBelt::Initialize);
        handler->OnSetMachineTime.Remove(this, &ConveyorBelt::SetMachineTime);
        handler->OnProductScanned.Remove(this, &ConveyorBelt::MoveCargo);
    }
    ShopEvents::OnShopInactive.Remove(this, &ConveyorBelt::Stop);
}

int ConveyorBelt::SlotCount() const {
    const engine::Transform* slots = positionsParent.get();
    return slots ? slots->childCount() : 0;
}

// Needs positionsParent set and an index below SlotCount(); both callers make sure of that first.
engine::Transform* ConveyorBelt::Slot(int index) const { return positionsParent->GetChild(index); }

void ConveyorBelt::Initialize(MachineSettings* settings, int stock) {
    _productCount = stock;
    _cargo = engine::Ref<engine::GameObject>(settings ? settings->Prefab() : nullptr);
    if (!_cargo && settings)
        CustomLogger::LogWarning(this, settings->path() + ": no product template (prefab): the belt stays empty");
    if (engine::Transform* old = _cargoParent.get()) {
        // The tweens are killed while the old products can still be reached through their holder,
        // before it is destroyed.
        Stop();
        engine::Destroy(&old->gameObject());
    }
    engine::GameObject& holder = engine::GameObject::Create("CargoParent", &transform());
    _cargoParent = engine::Ref<engine::Transform>(&holder.transform());
    // Fills from the last slot back to slot 1 and leaves slot 0 for MoveCargo. With 4 slots and a
    // stock of 2, slots 3 and 2 are filled, slot 1 stays empty and the stock is 0.
    for (int i = SlotCount() - 1; i >= 1; --i) SpawnCargo(Slot(i)->position());
}

// Takes effect with the next step, when MoveCargo makes new tweens.
void ConveyorBelt::SetMachineTime(float conveyor, float, float) { moveDuration = conveyor; }

void ConveyorBelt::MoveCargo() {
    // Added before the list is built, so the new product moves in this same step. Once the stock
    // is 0 nothing is added, but the products left still advance.
    if (SlotCount() > 0) SpawnCargo(Slot(0)->position());
    engine::Transform* holder = _cargoParent.get();
    if (!holder) return;
    // A copy: the products keep their order for this step even if one of
    // them is taken by the machine while the tweens are being made.
    std::vector<engine::Transform*> products;
    for (int i = 0; i < holder->childCount(); ++i) products.push_back(holder->GetChild(i));
    for (size_t i = 0; i < products.size(); ++i) {
        engine::Transform& product = *products[i];
        // Ends an unfinished step first, so that two tweens do not drive the same product's x
        // together.
        if (engine::Tweens::IsTweening(product)) engine::Tweens::Kill(product);
        engine::TransformTweens::MoveX(product, moveDistance, moveDuration)
            .SetRelative()
            .SetEase(engine::Ease::InQuad)
            .SetId("Conveyor Cargo" + std::to_string(i));
    }
}

void ConveyorBelt::Stop() {
    engine::Transform* holder = _cargoParent.get();
    if (!holder) return;
    for (int i = 0; i < holder->childCount(); ++i) engine::Tweens::Kill(*holder->GetChild(i));
}

void ConveyorBelt::SpawnCargo(const engine::Vector3& position) {
    if (_productCount <= 0) return;
    engine::GameObject* cargo = _cargo.get();
    engine::Transform* holder = _cargoParent.get();
    if (!cargo || !holder) return;
    // Counted down only after the checks, so a missing template or holder uses up no stock.
    _productCount -= 1;
    engine::Instantiate(*cargo, position, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), holder);
}

}  // namespace Shop::Machines

ENGINE_COMPONENT(Shop::Machines::ConveyorBelt)
