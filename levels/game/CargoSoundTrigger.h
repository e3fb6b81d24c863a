#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <string>

// Plays a sound group when its object is hit hard enough.
class CargoSoundTrigger : public engine::Behaviour {
public:
    std::string sound;
    float forceThresholdToPlaySound = 5000.0f;

    static void Describe(engine::TypeInfo<CargoSoundTrigger>& t);

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
