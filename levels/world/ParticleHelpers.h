#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class ParticleSystem;
}

namespace Effects {

// Particle lookups and stops for code that also handles colliders: the
// physics and render headers each declare an engine::Bounds of their own and
// cannot meet in one source.
engine::Ref<engine::ParticleSystem> ParticleSystemOn(engine::GameObject& go);
// Stops its own emission at once and clears what is out (not its children's).
void StopAndClear(const engine::Ref<engine::ParticleSystem>& particles);

}  // namespace Effects
