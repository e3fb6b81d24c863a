#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace Brackwell::Effects {

// A celebration: an overlay camera that draws the confetti over the scene,
// shown on demand, and its particle bursts started a moment later (in real
// time, so a paused game still celebrates).
class Confetti : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> confettiCam;  // carries the overlay camera
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    float delay = 1.0f;

    static void Describe(engine::TypeInfo<Confetti>& type);

    void PlayEffects();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void PlayParticles();
};

}  // namespace Brackwell::Effects
