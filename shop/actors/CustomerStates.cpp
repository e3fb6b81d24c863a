/*
 * Holds the two states around the order: one shows the product while the customer waits, the other
 * lets a second pass and then starts the walk out through Customer::Leave.
 */
#include "shop/actors/CustomerStates.h"

#include "shop/ui/CustomerHUD.h"

namespace Shop::Actors::Customers::States {

OrderPlacedState::OrderPlacedState(ActorBase* actor, UI::CustomerHUD* hud,
                                   Products::Base::ShopMachineSettings* machineSettings)
    : ActorState(actor), _hud(hud), _machineSettings(machineSettings) {}

engine::Routine OrderPlacedState::Start() {
    if (_hud) _hud->Show(_machineSettings.get());
    if (ActorBase* actor = _actor.get()) {
        actor->SetAnimation(IdleWaiting);
        actor->SetCarrying(false);
    }
    return ActorState::Start();
}

OrderReceivedState::OrderReceivedState(Customer* customer, UI::CustomerHUD* hud, CustomerType type)
    : ActorState(customer), _customer(customer), _hud(hud), _type(type) {}

engine::Routine OrderReceivedState::Start() { return Wait(Keep()); }

// The unnamed parameter holds the state in the routine's frame during the wait.
engine::Routine OrderReceivedState::Wait(std::shared_ptr<ActorState>) {
    co_await engine::WaitForSeconds(1.0f);
    // Read after the wait, since the customer may be gone by then.
    Customer* customer = _customer.get();
    if (!customer) co_return;
    customer->Leave();
    if (_hud) _hud->Hide();
    // A customer of type VIP leaves without the carrying pose.
    if (_type != CustomerType::VIP) {
        customer->SetCarrying(true);
        customer->SetAnimation(IdleCarry);
    }
}

}  // namespace Shop::Actors::Customers::States
