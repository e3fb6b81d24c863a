/*
 * Stops and clears the particle system cached in Awake when a CargoSource first enters the
 * trigger. Later entries are ignored until OnEnable resets the flag for the next use.
 */
#include "levels/world/RippleCollision.h"

#include "engine/physics/Collider.h"
#include "levels/transport/CargoSource.h"
#include "levels/world/ParticleHelpers.h"

namespace Effects {

void RippleCollision::Describe(engine::TypeInfo<RippleCollision>& t) { t.Base<engine::Behaviour>(); }

void RippleCollision::Awake() { _particleSystem = ParticleSystemOn(gameObject()); }

void RippleCollision::OnTriggerEnter(engine::Collider& other) {
    if (_isStopped || !other.GetComponent<CargoSource>()) return;
    StopAndClear(_particleSystem);
    _isStopped = true;
}

}  // namespace Effects

ENGINE_COMPONENT(Effects::RippleCollision)
