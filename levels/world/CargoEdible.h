#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "levels/world/IEdible.h"

#include <vector>

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

// Cargo that is eaten bite by bite: the intact mesh gives way to its bites,
// which vanish one per step, then the cargo is gone.
class CargoEdible : public engine::Behaviour, public IEdible {
public:
    float sequenceDelay = 0.0f;
    float sequenceInterval = 0.3f;
    float scaleDownDuration = 0.2f;
    engine::Ease scaleDownEase = engine::Ease::Linear;
    engine::Ref<engine::ParticleSystem> particleEffect;

    static void Describe(engine::TypeInfo<CargoEdible>& t);

    bool isBeingEaten() const { return _isBeingEaten; }
    // The intact mesh first, then the bites.
    std::vector<engine::MeshRenderer*> Parts() const;

    void Consume() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine EatSequence();
    void KillPartTweens();

    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::vector<engine::Ref<engine::MeshRenderer>> _parts;
    bool _isBeingEaten = false;
};
