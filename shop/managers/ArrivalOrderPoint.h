#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/events/ChannelTypes.h"

class ActorBase;

namespace Shop {

// One place at the front desk: held by one customer from the spawn that
// claims it until the customer's order is received, or reserved for the VIP.
// Child 0 is where the customer orders, child 1 where it walks off to.
class ArrivalOrderPoint : public engine::Behaviour {
public:
    using Customer = Actors::Customers::Base::Customer;

    static void Describe(engine::TypeInfo<ArrivalOrderPoint>& type);

    bool IsAvailable() const { return !_currentCustomer && !_currentCustomerVIP; }
    engine::Transform* OrderPoint() const;
    engine::Transform* LeavePoint() const;
    Customer* CurrentCustomer() const { return _currentCustomer.get(); }
    // The VIP holding the reservation (an actor: the VIP customer's class).
    ActorBase* CurrentCustomerVIP() const { return _currentCustomerVIP.get(); }

    void SetCustomer(Customer* customer);
    void RemoveCustomer(Customer* customer);
    void SetVIPCustomer(ActorBase* vip);
    void RemoveVIPCustomer();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform* Child(int index) const;

    engine::Ref<Customer> _currentCustomer;
    engine::Ref<ActorBase> _currentCustomerVIP;
};

}  // namespace Shop
