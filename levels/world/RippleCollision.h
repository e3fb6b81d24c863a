#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class ParticleSystem;
}

namespace Effects {

// A ripple that a cargo source (a car, a train) drives through vanishes at
// once, instead of spreading over it.
class RippleCollision : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<RippleCollision>& t);

    bool isStopped() const { return _isStopped; }

protected:
    void Awake() override;
    void OnEnable() override { _isStopped = false; }
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    bool _isStopped = false;
};

}  // namespace Effects
