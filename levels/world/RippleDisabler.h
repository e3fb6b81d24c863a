#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/utilities/ObjectPoolItem.h"

namespace Effects {

// Gives a ripple back to its pool when its particles have stopped.
class RippleDisabler : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<RippleDisabler>& t);

protected:
    void Awake() override;
    void OnParticleSystemStopped() override;

private:
    engine::Ref<Utilities::ObjectPoolItem> _poolItem;
};

}  // namespace Effects
