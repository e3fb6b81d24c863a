#pragma once
#include "engine/core/Event.h"

#include <string>

// Cargo items announcing what became of them. Raised directly by the cargo
// code; there are no raise operations.
class CargoEvents {
public:
    CargoEvents() = delete;

    inline static engine::Event<> OnEnabled;
    inline static engine::Event<int> OnSucceeded;  // the value the cargo was delivered for
    inline static engine::Event<> OnWasted;
    inline static engine::Event<const std::string&> OnBreak;  // the id of the breaking cargo
};
