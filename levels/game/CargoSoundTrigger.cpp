#include "levels/game/CargoSoundTrigger.h"

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/AudioUtility.h"

void CargoSoundTrigger::Describe(engine::TypeInfo<CargoSoundTrigger>& t) {
    t.Base<engine::Behaviour>()
        .Field("sound", &CargoSoundTrigger::sound)
        .Field("forceThresholdToPlaySound", &CargoSoundTrigger::forceThresholdToPlaySound);
}

void CargoSoundTrigger::OnCollisionEnter(const engine::Collision& collision) {
    // The impulse of one step over the step's length is the contact force.
    float force = glm::length(collision.impulse) / engine::Time::fixedDeltaTime();
    if (force > forceThresholdToPlaySound) Utilities::AudioUtility::PlaySound(sound);
}

ENGINE_COMPONENT(CargoSoundTrigger)
