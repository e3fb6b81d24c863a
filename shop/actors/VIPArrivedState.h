#pragma once
#include "engine/core/Object.h"
#include "shop/actors/ActorState.h"

namespace Shop::Actors::Customers::Base {
class CustomerVIP;
}

namespace Shop::Actors::Customers::States {

// The VIP stands at its order point and calls the player; started again when
// the shop comes back from a level, it calls again unless the job was taken.
class VIPArrivedState : public ActorState {
public:
    explicit VIPArrivedState(Base::CustomerVIP* vip);
    engine::Routine Start() override;

private:
    engine::Ref<Base::CustomerVIP> _vip;
};

}  // namespace Shop::Actors::Customers::States
