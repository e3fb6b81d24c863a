/*
 * Slides its object with a tween whenever a container is reported full, and raises Ready once the
 * slide has ended. Listeners can thus wait for the next container to be in place.
 */
#include "levels/transport/CargoContainerMover.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "framework/events/ContainerEvents.h"

using Events::ContainerEvents;

void CargoContainerMover::Describe(engine::TypeInfo<CargoContainerMover>& t) {
    t.Base<engine::Behaviour>()
        .Field("target", &CargoContainerMover::target)
        .Field("isRelative", &CargoContainerMover::isRelative)
        .Field("duration", &CargoContainerMover::duration)
        .Field("delay", &CargoContainerMover::delay)
        .Field("ease", &CargoContainerMover::ease)
        .Operation("Move", &CargoContainerMover::Move);
}

void CargoContainerMover::OnEnable() { ContainerEvents::OnFull.Add(this, &CargoContainerMover::Move); }

void CargoContainerMover::OnDisable() { ContainerEvents::OnFull.Remove(this, &CargoContainerMover::Move); }

void CargoContainerMover::Move() {
    // While isRelative is set, target is an offset: from x = 0 the first slide ends at -22 and the
    // second at -44. Otherwise it is a fixed position, and a repeated call has nowhere further to
    // go.
    engine::TransformTweens::Move(transform(), target, duration)
        .SetRelative(isRelative)
        .SetDelay(delay)
        .SetEase(ease)
        .OnComplete([] { ContainerEvents::Ready(); });
}

ENGINE_COMPONENT(CargoContainerMover)
