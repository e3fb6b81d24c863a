/*
 * Finds the pool item once in Awake and releases it when the engine reports that the particles
 * have stopped.
 */
#include "levels/world/RippleDisabler.h"

namespace Effects {

void RippleDisabler::Describe(engine::TypeInfo<RippleDisabler>& t) { t.Base<engine::Behaviour>(); }

void RippleDisabler::Awake() { _poolItem = GetComponent<Utilities::ObjectPoolItem>(); }

void RippleDisabler::OnParticleSystemStopped() {
    if (_poolItem) _poolItem->Release();
}

}  // namespace Effects

ENGINE_COMPONENT(Effects::RippleDisabler)
