#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace Funnel {

// A funnel's mouth that eats every edible cargo falling into it.
class FunnelCargoEat : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<FunnelCargoEat>& t);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Funnel
