/*
 * Translates joystick movement and grab button clicks into input events. The open state is kept
 * here: each click flips it and announces the new value, while an override event sets it without
 * an announcement. The end of the level blocks drags, presses and overrides alike, and
 * EnableJoystickControl can lock the joystick on its own.
 */
#include "levels/ui/GameplayControlUI.h"

#include "framework/core/CustomLogger.h"
#include "framework/events/InputEvents.h"
#include "framework/events/LevelEvents.h"

using Brackwell::Events::InputEvents;
using Brackwell::Events::LevelEvents;

namespace UI {

void GameplayControlUI::Describe(engine::TypeInfo<GameplayControlUI>& t) {
    t.Base<engine::Behaviour>()
        .Field("grabButton", &GameplayControlUI::grabButton)
        .Operation("ButtonPress", &GameplayControlUI::ButtonPress)
        .Operation("EnableJoystickControl", &GameplayControlUI::EnableJoystickControl);
}

void GameplayControlUI::Awake() { _joystick = GetComponentInChildren<engine::Joystick>(true); }

void GameplayControlUI::Start() {
    // Added once and never removed.
    if (grabButton) grabButton->onClick.Add(this, &GameplayControlUI::ButtonPress);
}

void GameplayControlUI::OnEnable() {
    if (_joystick) _joystick->onExecute.Add(this, &GameplayControlUI::OnJoystickExecute);
    InputEvents::OnOverrideButtonPress.Add(this, &GameplayControlUI::OverrideButtonPressStatus);
    LevelEvents::OnEnded.Add(this, &GameplayControlUI::LevelEnd);
}

void GameplayControlUI::OnDisable() {
    if (_joystick) _joystick->onExecute.Remove(this, &GameplayControlUI::OnJoystickExecute);
    InputEvents::OnOverrideButtonPress.Remove(this, &GameplayControlUI::OverrideButtonPressStatus);
    LevelEvents::OnEnded.Remove(this, &GameplayControlUI::LevelEnd);
}

void GameplayControlUI::OnJoystickExecute(engine::Joystick&, engine::Vector2 amount) {
    if (_levelEnded || !_enableJoystickControl) return;
    InputEvents::Drag({amount.x, amount.y, 0.0f});
}

void GameplayControlUI::ButtonPress() {
    if (_levelEnded) return;
    // Flipped before the raise, so a listener that asks isOpen() gets the same value as the event
    // carries.
    _isOpen = !_isOpen;
    // A counter rather than a flag: if a listener triggers another press, the end of the inner one
    // doesn't clear the mark for the outer.
    ++_announcingPress;  // listeners' exceptions are caught inside the raise
    InputEvents::ButtonPress(_isOpen);
    --_announcingPress;
}

void GameplayControlUI::OverrideButtonPressStatus(bool isOpen) {
    // Keeps the next click in step with a state set elsewhere: after an override to false, the
    // click announces true.
    if (!_levelEnded) _isOpen = isOpen;
}

void GameplayControlUI::LevelEnd() { _levelEnded = true; }

void GameplayControlUI::EnableJoystickControl(bool enable) {
    _enableJoystickControl = enable;
    Brackwell::Utilities::Debuggers::CustomLogger::Log(this, std::string("Enabled: ") + engine::FormatBool(enable));
}

}  // namespace UI

ENGINE_COMPONENT(UI::GameplayControlUI)
