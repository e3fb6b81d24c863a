#pragma once
#include "engine/core/Channel.h"

namespace Events {

// Between a counter at a container's mouth and the carrier that swaps the
// container: Full closes the counter, Ready reopens it.
class ContainerEvents {
public:
    ContainerEvents() = delete;

    inline static engine::Channel<> OnFull;
    inline static engine::Channel<> OnReady;

    static void Full() { OnFull.Raise(); }
    static void Ready() { OnReady.Raise(); }
};

}  // namespace Events
