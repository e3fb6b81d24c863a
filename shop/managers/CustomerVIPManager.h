#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

class ActorBase;

namespace Shop::Managers {

// The VIP visits of the shop, on the customer manager's object. The customer
// manager asks it for the VIP now in the shop (to hold the middle place at
// the desk for it) and calls a VIP in every few customers.
class CustomerVIPManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<CustomerVIPManager>& type);

    // The VIP now in the shop; none between visits.
    ActorBase* CurrentVIP() const { return _currentVIP.get(); }
    // Calls a VIP in; nothing while one is in the shop.
    void SpawnVIPCustomer();

private:
    engine::Ref<ActorBase> _currentVIP;
};

}  // namespace Shop::Managers
