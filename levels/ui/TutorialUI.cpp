/*
 * Steps the tutorial's hints through the player's first two presses. Button, drag and funnel
 * events arrive through the subscriptions made in OnEnable, and _buttonPressCount decides how each
 * is answered. The first press trades the press hint for the joystick hint and the funnel outline,
 * reaching the funnel brings the press hint back, and the second press puts hint and outline away.
 */
#include "levels/ui/TutorialUI.h"

#include "engine/core/Objects.h"
#include "framework/events/InputEvents.h"
#include "framework/events/TutorialEvents.h"
#include "levels/ui/TutorialHandler.h"

using Brackwell::Events::InputEvents;

namespace UI {

void TutorialUI::Describe(engine::TypeInfo<TutorialUI>& t) {
    t.Base<engine::Behaviour>()
        .Field("handButton", &TutorialUI::handButton)
        .Field("fourDirection", &TutorialUI::fourDirection)
        .Field("pressButton", &TutorialUI::pressButton)
        .Field("handButtonTween", &TutorialUI::handButtonTween)
        .Operation("ShowHandButton", &TutorialUI::ShowHandButton)
        .Operation("ShowJoystick", &TutorialUI::ShowJoystick);
}

void TutorialUI::Start() {
    if (!Managers::Tutorial::TutorialHandler::Instance()) {
        SetEnabled(false);
        return;
    }
    _controlUI = engine::FindObjectOfType<GameplayControlUI>();
    if (handButton) handButton->SetActive(true);
    ShowHandButton();
}

void TutorialUI::OnEnable() {
    TutorialEvents::OnFunnelAreaHit.Add(this, &TutorialUI::FunnelAreaHit);
    InputEvents::OnButtonPress.Add(this, &TutorialUI::ButtonPress);
    InputEvents::OnDrag.Add(this, &TutorialUI::HideJoysticks);
}

void TutorialUI::OnDisable() {
    TutorialEvents::OnFunnelAreaHit.Remove(this, &TutorialUI::FunnelAreaHit);
    InputEvents::OnButtonPress.Remove(this, &TutorialUI::ButtonPress);
    InputEvents::OnDrag.Remove(this, &TutorialUI::HideJoysticks);
}

void TutorialUI::ShowHandButton() {
    // After the second press the hint stays away, even if the funnel is reached later.
    if (_buttonPressCount >= 2) return;
    if (pressButton) pressButton->SetActive(true);
    if (handButtonTween) handButtonTween->PlayGroupA();
}

void TutorialUI::ShowJoystick() {
    if (fourDirection) fourDirection->SetActive(true);
}

void TutorialUI::ButtonPress(bool) {
    // A press counts only while the control UI is announcing it; with no control UI found, none
    // does.
    const bool byPlayer = _controlUI && _controlUI->IsAnnouncingPress();
    _isReady = true;
    if (!byPlayer) return;
    ++_buttonPressCount;
    if (_buttonPressCount == 1) {
        // Already at the funnel: there is nowhere to steer, so no joystick hint.
        if (!_funnelReachedEarly) ShowJoystick();
        TutorialEvents::ShowFunnelOutline();
    } else {
        // Reached on the second press and again on each later one.
        TutorialEvents::HideFunnelOutline();
    }
    if (_buttonPressCount <= 2) {
        if (pressButton) pressButton->SetActive(false);
        if (handButtonTween) handButtonTween->PlayGroupB();
    }
    // Must follow the hiding above, which would otherwise undo it. With the funnel reached at
    // count 0, the first press hides the hint and shows it again at once, and the second hides it
    // for good.
    if (_buttonPressCount == 1 && _funnelReachedEarly) ShowHandButton();
}

void TutorialUI::FunnelAreaHit() {
    // The handler announces the funnel only once, so an arrival before the first press has to be
    // remembered for ButtonPress.
    if (_buttonPressCount == 0) _funnelReachedEarly = true;
    ShowHandButton();
}

void TutorialUI::HideJoysticks(engine::Vector3) {
    // The hint is for the first steer after the first press; a drag before
    // it (the tutorial's own stop at the funnel) does not count.
    if (_isJoystickHidden || _buttonPressCount == 0) return;
    _isJoystickHidden = true;
    if (fourDirection) fourDirection->SetActive(false);
}

}  // namespace UI

ENGINE_COMPONENT(UI::TutorialUI)
