#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace Shop::Machines::Effects {

// What a machine body plays for each product that passes through it.
class IMachineEffect {
public:
    virtual ~IMachineEffect() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace Shop::Machines::Effects

// Base of the machine bodies' effects; plays nothing itself.
class MachineEffect : public engine::Behaviour, public Shop::Machines::Effects::IMachineEffect {
public:
    void Activate() override {}
    void Deactivate() override {}

    static void Describe(engine::TypeInfo<MachineEffect>& type);
};
