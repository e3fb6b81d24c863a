#include "levels/grabber/ClampController.h"

#include "framework/events/InputEvents.h"

using Brackwell::Events::InputEvents;

namespace Grabber {

void ClampController::Describe(engine::TypeInfo<ClampController>& t) {
    t.Base<engine::Behaviour>()
        .Field("leftClamp", &ClampController::leftClamp)
        .Field("rightClamp", &ClampController::rightClamp)
        .Field("openDuration", &ClampController::openDuration)
        .Field("openDelay", &ClampController::openDelay)
        .Field("openEase", &ClampController::openEase)
        .Field("closeDuration", &ClampController::closeDuration)
        .Field("closeDelay", &ClampController::closeDelay)
        .Field("closeEase", &ClampController::closeEase);
}

void ClampController::Awake() { _gravityField = GetComponentInChildren<GravityField>(true); }

void ClampController::OnEnable() {
    InputEvents::OnButtonPress.Add(this, &ClampController::OpenClamp);
    InputEvents::OnOverrideButtonPress.Add(this, &ClampController::OpenClamp);
}

void ClampController::OnDisable() {
    InputEvents::OnButtonPress.Remove(this, &ClampController::OpenClamp);
    InputEvents::OnOverrideButtonPress.Remove(this, &ClampController::OpenClamp);
}

void ClampController::OpenClamp(bool open) {
    if (open == _isOpen) return;
    _isOpen = open;
    ClampSwing swing =
        open ? ClampSwing{openDuration, openDelay, openEase} : ClampSwing{closeDuration, closeDelay, closeEase};
    SwingClamps(leftClamp.get(), rightClamp.get(), ClampRotation(open), swing);
}

}  // namespace Grabber

ENGINE_COMPONENT(Grabber::ClampController)
