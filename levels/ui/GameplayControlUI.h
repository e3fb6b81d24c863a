#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"

namespace UI {

// Turns the on-screen joystick and the grab button into the level's input
// events, until the level ends.
class GameplayControlUI : public engine::Behaviour {
public:
    engine::Ref<engine::Button> grabButton;

    static void Describe(engine::TypeInfo<GameplayControlUI>& t);

    void OnJoystickExecute(engine::Joystick& joystick, engine::Vector2 amount);
    void ButtonPress();
    void OverrideButtonPressStatus(bool isOpen);
    void LevelEnd();
    void EnableJoystickControl(bool enable);
    bool isOpen() const { return _isOpen; }
    // True while this control announces a press of its grab button: what
    // hears the press can tell the player's own presses from the heads'
    // automatic ones.
    bool IsAnnouncingPress() const { return _announcingPress > 0; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Joystick> _joystick;
    bool _isOpen = true;  // the heads open themselves, so the first press closes
    bool _levelEnded = false;
    bool _enableJoystickControl = true;
    int _announcingPress = 0;
};

}  // namespace UI
