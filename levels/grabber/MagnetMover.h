#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

// Moves its object in the play plane with the input axes, for trying heads
// out without the joystick.
class MagnetMover : public engine::Behaviour {
public:
    float speed = 5.0f;

    static void Describe(engine::TypeInfo<MagnetMover>& t);

protected:
    void Update() override;
};
