#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "framework/data/ShopMachineSettings.h"
#include "shop/actors/ActorState.h"
#include "shop/actors/Customer.h"

namespace Shop::Actors::Customers::States {

using Base::Customer;
using Base::CustomerType;

// The order is open: the bubble shows the product, the customer waits.
class OrderPlacedState : public ActorState {
public:
    inline static const int IdleWaiting = engine::Animator::StringToHash("IdleWaiting");

    OrderPlacedState(ActorBase* actor, UI::CustomerHUD* hud, Products::Base::ShopMachineSettings* machineSettings);
    engine::Routine Start() override;

private:
    engine::Ref<UI::CustomerHUD> _hud;
    engine::Ref<Products::Base::ShopMachineSettings> _machineSettings;
};

// The crate is handed over: a second later the customer leaves with it.
class OrderReceivedState : public ActorState {
public:
    inline static const int IdleCarry = engine::Animator::StringToHash("IdleCarry");

    OrderReceivedState(Customer* customer, UI::CustomerHUD* hud, CustomerType type);
    engine::Routine Start() override;

private:
    engine::Routine Wait(std::shared_ptr<ActorState> keep);

    engine::Ref<Customer> _customer;
    engine::Ref<UI::CustomerHUD> _hud;
    CustomerType _type;
};

}  // namespace Shop::Actors::Customers::States
