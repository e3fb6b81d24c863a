#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace Grabber::ControlPanel {

// A machine console in the scene whose lever and buttons mirror the player's
// input. Kinds override the press and icon slots.
class ControlPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> joystick;  // the console's lever

    static void Describe(engine::TypeInfo<ControlPanel>& t);

    engine::Transform* Joystick() const { return joystick.get(); }
    virtual void RotateJoystick(engine::Vector3 amount);
    virtual void ButtonPress(bool isOpen) { (void)isOpen; }
    virtual void ChangeIcon(bool isOpen) { (void)isOpen; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Grabber::ControlPanel
