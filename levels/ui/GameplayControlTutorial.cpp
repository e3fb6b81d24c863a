/*
 * Steps through the tutorial by counting the player's presses and locking or freeing the joystick
 * and the grab button to match. Start locks the joystick, the first press swaps the two controls,
 * reaching the funnel swaps them back, and the second press frees both and disables the component.
 * Presses come in as input events and the funnel hit as a tutorial event.
 */
#include "levels/ui/GameplayControlTutorial.h"

#include "framework/events/InputEvents.h"
#include "framework/events/TutorialEvents.h"
#include "levels/ui/TutorialHandler.h"

using Brackwell::Events::InputEvents;

namespace Managers::Tutorial {

void GameplayControlTutorial::Describe(engine::TypeInfo<GameplayControlTutorial>& t) {
    t.Base<engine::Behaviour>()
        .Field("grabButton", &GameplayControlTutorial::grabButton)
        .Operation("EnableJoystick", &GameplayControlTutorial::EnableJoystick)
        .Operation("EnableButton", &GameplayControlTutorial::EnableButton);
}

void GameplayControlTutorial::Awake() { _controlUI = GetComponent<UI::GameplayControlUI>(); }

void GameplayControlTutorial::Start() {
    if (TutorialHandler::Instance()) EnableJoystick(false);
    else SetEnabled(false);
}

void GameplayControlTutorial::OnEnable() {
    InputEvents::OnButtonPress.Add(this, &GameplayControlTutorial::OnButtonPress);
    InputEvents::OnHorizontalButtonPress.Add(this, &GameplayControlTutorial::HorizontalButtonPress);
    TutorialEvents::OnFunnelAreaHit.Add(this, &GameplayControlTutorial::FunnelAreaHit);
}

void GameplayControlTutorial::OnDisable() {
    InputEvents::OnButtonPress.Remove(this, &GameplayControlTutorial::OnButtonPress);
    InputEvents::OnHorizontalButtonPress.Remove(this, &GameplayControlTutorial::HorizontalButtonPress);
    TutorialEvents::OnFunnelAreaHit.Remove(this, &GameplayControlTutorial::FunnelAreaHit);
}

void GameplayControlTutorial::OnButtonPress(bool) {
    // Valid only while the event is being raised: the control UI's counter is above zero just
    // during its own ButtonPress. An automatic press therefore sets _isReady but leaves the count
    // alone.
    const bool byPlayer = _controlUI && _controlUI->IsAnnouncingPress();
    if (!_isReady) _isReady = true;
    if (byPlayer) PlayerPress();
}

void GameplayControlTutorial::HorizontalButtonPress() {
    _isReady = true;
    PlayerPress();
}

void GameplayControlTutorial::PlayerPress() {
    ++_buttonPressCount;
    if (_buttonPressCount == 1) {
        // The head closed on the cargo: now steer, with no button to press.
        EnableButton(false);
        EnableJoystick(true);
        // The area won't announce itself again, so its step runs now and reverses the two calls
        // above: the button comes back and the joystick is locked.
        if (_funnelReachedEarly) StopAtFunnel();
    } else if (_buttonPressCount == 2) {
        // The head opened over the funnel: free play from here on.
        EnableButton(true);
        EnableJoystick(true);
        SetEnabled(false);
    }
}

void GameplayControlTutorial::FunnelAreaHit() {
    if (_buttonPressCount == 0) {
        // Nothing is held yet; the joystick is locked and the button shown
        // already. The stop comes after the first press.
        _funnelReachedEarly = true;
        return;
    }
    // Only the steering step answers the hit; at a count of 2 the controls are already free and
    // must not be locked again.
    if (_buttonPressCount == 1) StopAtFunnel();
}

void GameplayControlTutorial::StopAtFunnel() {
    EnableButton(true);
    EnableJoystick(false);
    // Raised directly, because the control UI's joystick handler drops its input once the joystick
    // is locked, so a zero from there would not get through.
    InputEvents::Drag(engine::Vector3(0.0f));  // the grabber stops where it is
}

void GameplayControlTutorial::EnableJoystick(bool enable) {
    if (_controlUI) _controlUI->EnableJoystickControl(enable);
}

void GameplayControlTutorial::EnableButton(bool enable) {
    if (grabButton) grabButton->gameObject().SetActive(enable);
}

}  // namespace Managers::Tutorial

ENGINE_COMPONENT(Managers::Tutorial::GameplayControlTutorial)
