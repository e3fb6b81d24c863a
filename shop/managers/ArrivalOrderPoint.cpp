/*
 * Tracks who holds a place at the desk and looks up its two child points. Claims are made by
 * direct calls, while releases arrive as customer events, so a place must be enabled to be freed
 * by them.
 */
#include "shop/managers/ArrivalOrderPoint.h"

#include "framework/events/CustomerEvents.h"
#include "shop/actors/ActorBase.h"
#include "shop/actors/Customer.h"

namespace Shop {

void ArrivalOrderPoint::Describe(engine::TypeInfo<ArrivalOrderPoint>& type) {
    type.Base<engine::Behaviour>().Operation("RemoveVIPCustomer", &ArrivalOrderPoint::RemoveVIPCustomer);
}

void ArrivalOrderPoint::OnEnable() {
    CustomerEvents::OnOrderReceived.Add(this, &ArrivalOrderPoint::RemoveCustomer);
    CustomerEvents::OnVIPCustomerLeave.Add(this, &ArrivalOrderPoint::RemoveVIPCustomer);
    CustomerEvents::OnVIPCustomerSuccess.Add(this, &ArrivalOrderPoint::RemoveVIPCustomer);
}

void ArrivalOrderPoint::OnDisable() {
    CustomerEvents::OnOrderReceived.Remove(this, &ArrivalOrderPoint::RemoveCustomer);
    CustomerEvents::OnVIPCustomerLeave.Remove(this, &ArrivalOrderPoint::RemoveVIPCustomer);
    CustomerEvents::OnVIPCustomerSuccess.Remove(this, &ArrivalOrderPoint::RemoveVIPCustomer);
}

// An index past the last child gives null, which callers have to check.
engine::Transform* ArrivalOrderPoint::Child(int index) const {
    return index < transform().childCount() ? transform().GetChild(index) : nullptr;
}

engine::Transform* ArrivalOrderPoint::OrderPoint() const { return Child(0); }
engine::Transform* ArrivalOrderPoint::LeavePoint() const { return Child(1); }

void ArrivalOrderPoint::SetCustomer(Customer* customer) {
    _currentCustomer = customer;
    // The customer's index is this object's position among its siblings, so reordering the places
    // in the scene changes it.
    if (customer) customer->SetArrivalPointIndex(transform().GetSiblingIndex());
}

// Every enabled place hears each received order; the comparison lets just the customer's own place
// go free.
void ArrivalOrderPoint::RemoveCustomer(Customer* customer) {
    if (customer && _currentCustomer.get() == customer) _currentCustomer.Reset();
}

void ArrivalOrderPoint::SetVIPCustomer(ActorBase* vip) { _currentCustomerVIP = vip; }

// The events carry no VIP, so every listening place drops its reservation.
void ArrivalOrderPoint::RemoveVIPCustomer() { _currentCustomerVIP.Reset(); }

}  // namespace Shop

ENGINE_COMPONENT(Shop::ArrivalOrderPoint)
