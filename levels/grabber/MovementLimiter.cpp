/*
 * Turns trigger entries and exits of grabber colliders into +1 and -1 on the mover's counter for
 * one side. Entries and exits must balance for that side to become free again.
 */
#include "levels/grabber/MovementLimiter.h"

#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "levels/grabber/GrabberMachineMover.h"

void MovementLimiter::Describe(engine::TypeInfo<MovementLimiter>& t) {
    t.Base<engine::Behaviour>().Field("stopper", &MovementLimiter::stopper);
}

// Looked up once; if no mover exists at this point, Report drops everything.
void MovementLimiter::Awake() { _mover = engine::FindObjectOfType<GrabberMachineMover>(); }

void MovementLimiter::OnTriggerEnter(engine::Collider& other) { Report(other, 1); }
void MovementLimiter::OnTriggerExit(engine::Collider& other) { Report(other, -1); }

void MovementLimiter::Report(engine::Collider& other, int value) {
    if (!_mover) return;
    // Each grabber collider counts on its own.
    if (other.gameObject().layer() != engine::LayerMask::NameToLayer("Grabber")) return;
    _mover->UpdateStoppers(stopper, value);
}

ENGINE_COMPONENT(MovementLimiter)
