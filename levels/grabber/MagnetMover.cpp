/*
 * Shifts the object in x and y by the input axes, scaled by frame time so that the pace does not
 * depend on the frame rate.
 */
#include "levels/grabber/MagnetMover.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

void MagnetMover::Describe(engine::TypeInfo<MagnetMover>& t) {
    t.Base<engine::Behaviour>().Field("speed", &MagnetMover::speed);
}

void MagnetMover::Update() {
    float step = speed * engine::Time::deltaTime();
    engine::Vector3 move{engine::Input::GetAxis("Horizontal") * step, engine::Input::GetAxis("Vertical") * step, 0.0f};
    transform().SetPosition(transform().position() + move);
}

ENGINE_COMPONENT(MagnetMover)
