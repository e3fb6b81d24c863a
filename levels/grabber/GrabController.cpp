#include "levels/grabber/GrabController.h"

#include "engine/scene/FieldTraits.h"
#include "framework/events/InputEvents.h"
#include "levels/grabber/ClampAnimation.h"

using Brackwell::Events::InputEvents;

namespace Grabber {

void GrabController::Describe(engine::TypeInfo<GrabController>& t) {
    t.Base<engine::Behaviour>()
        .Field("leftClamp", &GrabController::leftClamp)
        .Field("rightClamp", &GrabController::rightClamp)
        .Field("openRotation", &GrabController::openRotation)
        .Field("closeRotation", &GrabController::closeRotation)
        .Field("openDuration", &GrabController::openDuration)
        .Field("openDelay", &GrabController::openDelay)
        .Field("openEase", &GrabController::openEase)
        .Field("closeDuration", &GrabController::closeDuration)
        .Field("closeDelay", &GrabController::closeDelay)
        .Field("closeEase", &GrabController::closeEase);
}

void GrabController::Awake() { _gravityField = GetComponentInChildren<GravityField>(true); }

void GrabController::OnEnable() {
    InputEvents::OnButtonPress.Add(this, &GrabController::OpenClamp);
    InputEvents::OnOverrideButtonPress.Add(this, &GrabController::OpenClamp);
}

void GrabController::OnDisable() {
    InputEvents::OnButtonPress.Remove(this, &GrabController::OpenClamp);
    InputEvents::OnOverrideButtonPress.Remove(this, &GrabController::OpenClamp);
}

void GrabController::OpenClamp(bool open) {
    if (open == _isOpen) return;
    _isOpen = open;
    if (open) SwingClamps(leftClamp.get(), rightClamp.get(), openRotation, {openDuration, openDelay, openEase});
    else SwingClamps(leftClamp.get(), rightClamp.get(), closeRotation, {closeDuration, closeDelay, closeEase});
}

}  // namespace Grabber

ENGINE_COMPONENT(Grabber::GrabController)
