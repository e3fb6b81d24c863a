/*
 * Calls Consume on the CargoEdible found on the entering collider's object; repeated entries do no
 * harm, since the cargo ignores a second call.
 */
#include "levels/world/FunnelCargoEat.h"

#include "engine/physics/Collider.h"
#include "levels/world/CargoEdible.h"

namespace Funnel {

void FunnelCargoEat::Describe(engine::TypeInfo<FunnelCargoEat>& t) { t.Base<engine::Behaviour>(); }

void FunnelCargoEat::OnTriggerEnter(engine::Collider& other) {
    if (auto* edible = other.GetComponent<CargoEdible>()) edible->Consume();
}

}  // namespace Funnel

ENGINE_COMPONENT(Funnel::FunnelCargoEat)
