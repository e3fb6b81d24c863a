/*
 * Advances input by unscaled time, so time scaling leaves axis easing alone.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

void InputSystem::OnFrameStart() { Input::BeginFrame(Time::unscaledDeltaTime()); }

}  // namespace engine
