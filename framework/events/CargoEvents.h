#pragma once
#include "engine/core/Channel.h"

#include <string>

// Cargo items announcing what became of them. Raised directly by the cargo
// code; there are no raise operations.
class CargoEvents {
public:
    CargoEvents() = delete;

    inline static engine::Channel<> OnEnabled;
    inline static engine::Channel<int> OnSucceeded;  // the value the cargo was delivered for
    inline static engine::Channel<> OnWasted;
    inline static engine::Channel<const std::string&> OnBreak;  // the id of the breaking cargo
};
