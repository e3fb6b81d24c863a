/*
 * Looks up an object's particle system and stops it, including the render header here so that
 * callers need only the forward declaration.
 */
#include "levels/world/ParticleHelpers.h"

#include "engine/render/ParticleSystem.h"

namespace Effects {

engine::Ref<engine::ParticleSystem> ParticleSystemOn(engine::GameObject& go) {
    return engine::Ref<engine::ParticleSystem>(go.GetComponent<engine::ParticleSystem>());
}

void StopAndClear(const engine::Ref<engine::ParticleSystem>& particles) {
    if (particles) particles->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

}  // namespace Effects
