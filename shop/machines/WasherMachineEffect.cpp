/*
 * Plays a particle system when the machine effect is activated and ends its emission when
 * deactivated. The reference is looked up on each call, and an unset one makes both calls do
 * nothing.
 */
#include "shop/machines/WasherMachineEffect.h"

#include "engine/scene/FieldTraits.h"

void WasherMachineEffect::Describe(engine::TypeInfo<WasherMachineEffect>& type) {
    type.Base<MachineEffect>().Field("particleSystem", &WasherMachineEffect::particleSystem);
}

void WasherMachineEffect::Activate() {
    if (engine::ParticleSystem* particles = particleSystem.get()) particles->Play();
}

void WasherMachineEffect::Deactivate() {
    if (engine::ParticleSystem* particles = particleSystem.get())
        particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

ENGINE_COMPONENT(WasherMachineEffect)
