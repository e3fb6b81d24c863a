#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Channel.h"
#include "framework/events/ChannelTypes.h"

// Where the tutorial level and the shop meet: the levels and the shop never
// include each other. The tutorial handler registers itself at wake-up and
// hands its machine on the channel; the shop data manager listens there while
// it is enabled (it survives scene loads, so it is there before any tutorial
// starts) and asks whether a tutorial level is running.
class TutorialLink {
public:
    TutorialLink() = delete;

    inline static engine::Channel<Shop::Products::Base::ShopMachineSettings*> OnOverrideActiveMachineSettings;

    // The running tutorial level's handler; none once its scene is gone.
    static engine::Behaviour* Handler() { return _handler.get(); }
    static void SetHandler(engine::Behaviour* handler) { _handler = engine::Ref<engine::Behaviour>(handler); }

private:
    inline static engine::Ref<engine::Behaviour> _handler;
};
