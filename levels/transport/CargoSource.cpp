/*
 * Registers CargoSource and its OnGoal operation, which does nothing unless a subclass overrides
 * it.
 */
#include "levels/transport/CargoSource.h"

void CargoSource::Describe(engine::TypeInfo<CargoSource>& t) {
    t.Base<engine::Behaviour>().Operation("OnGoal", &CargoSource::OnGoal);
}

ENGINE_COMPONENT(CargoSource)
