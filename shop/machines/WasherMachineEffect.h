#pragma once
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/machines/MachineEffect.h"

// A burst of suds over each product.
class WasherMachineEffect : public MachineEffect {
public:
    engine::Ref<engine::ParticleSystem> particleSystem;  // designer-set

    void Activate() override;
    // Stops emitting and lets the live particles finish.
    void Deactivate() override;

    static void Describe(engine::TypeInfo<WasherMachineEffect>& type);
};
