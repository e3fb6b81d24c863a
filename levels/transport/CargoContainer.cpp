/*
 * Reparents whatever enters the trigger, keeping its world pose, so that it moves along with its
 * new parent.
 */
#include "levels/transport/CargoContainer.h"

#include "engine/physics/Collider.h"

void CargoContainer::Describe(engine::TypeInfo<CargoContainer>& t) { t.Base<engine::Behaviour>(); }

void CargoContainer::OnTriggerEnter(engine::Collider& other) { other.transform().SetParent(&transform(), true); }

void TruckContainer::Describe(engine::TypeInfo<TruckContainer>& t) { t.Base<engine::Behaviour>(); }

// The new parent is the object above the box, not the box itself.
void TruckContainer::OnTriggerEnter(engine::Collider& other) {
    other.transform().SetParent(transform().parent(), true);
}

ENGINE_COMPONENT(CargoContainer)
ENGINE_COMPONENT(TruckContainer)
