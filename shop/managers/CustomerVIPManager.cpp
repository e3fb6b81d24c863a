#include "shop/managers/CustomerVIPManager.h"

#include "shop/actors/ActorBase.h"

namespace Shop::Managers {

void CustomerVIPManager::Describe(engine::TypeInfo<CustomerVIPManager>& type) {
    type.Base<engine::Behaviour>().Operation("SpawnVIPCustomer", &CustomerVIPManager::SpawnVIPCustomer);
}

void CustomerVIPManager::SpawnVIPCustomer() {
    // The VIP's own walk and offer card are not in the shop yet: until they
    // are, a due VIP costs its spawn attempt and no one comes.
    if (_currentVIP) return;
}

}  // namespace Shop::Managers

ENGINE_COMPONENT(Shop::Managers::CustomerVIPManager)
