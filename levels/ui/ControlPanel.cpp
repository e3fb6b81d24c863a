/*
 * Routes input events to virtual slots while the component is enabled. A drag tilts the lever
 * here, while presses and icon overrides go to slots that are empty in this class and that derived
 * consoles fill in.
 */
#include "levels/ui/ControlPanel.h"

#include "framework/events/InputEvents.h"

using Brackwell::Events::InputEvents;

namespace Grabber::ControlPanel {

void ControlPanel::Describe(engine::TypeInfo<ControlPanel>& t) {
    t.Base<engine::Behaviour>().Field("joystick", &ControlPanel::joystick);
}

void ControlPanel::OnEnable() {
    InputEvents::OnDrag.Add(this, &ControlPanel::RotateJoystick);
    InputEvents::OnButtonPress.Add(this, &ControlPanel::ButtonPress);
    InputEvents::OnOverrideButtonIcon.Add(this, &ControlPanel::ChangeIcon);
}

void ControlPanel::OnDisable() {
    InputEvents::OnDrag.Remove(this, &ControlPanel::RotateJoystick);
    InputEvents::OnButtonPress.Remove(this, &ControlPanel::ButtonPress);
    InputEvents::OnOverrideButtonIcon.Remove(this, &ControlPanel::ChangeIcon);
}

void ControlPanel::RotateJoystick(engine::Vector3 amount) {
    // The drag's y pitches the lever and its x rolls it: (0.5, 1, 0) gives angles of (20, 180,
    // -10).
    if (joystick) joystick->SetLocalEulerAngles({amount.y * 20.0f, 180.0f, amount.x * -20.0f});
}

}  // namespace Grabber::ControlPanel

ENGINE_COMPONENT(Grabber::ControlPanel::ControlPanel)
