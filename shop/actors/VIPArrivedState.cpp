/*
 * Starts the VIP's waving on entry; the waving itself runs as the VIP's own routine, outside this
 * state.
 */
#include "shop/actors/VIPArrivedState.h"

#include "shop/actors/CustomerVIP.h"

namespace Shop::Actors::Customers::States {

VIPArrivedState::VIPArrivedState(Base::CustomerVIP* vip) : ActorState(vip), _vip(vip) {}

engine::Routine VIPArrivedState::Start() {
    if (Base::CustomerVIP* vip = _vip.get()) vip->WaveToPlayer();
    return ActorState::Start();
}

}  // namespace Shop::Actors::Customers::States
