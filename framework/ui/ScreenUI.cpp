/*
 * Fades a whole screen through its canvas group and decides when it accepts input. Awake sets the
 * starting state, and ShowScreen and HideScreen both go through SetCanvasGroup, which numbers each
 * fade so that overlapping ones can be told apart. Derived screens that override Awake must call
 * this one, or no group is found and fades are ignored.
 */
#include "framework/ui/ScreenUI.h"

#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Brackwell::UI::Screens {

// ShowScreen and HideScreen are overloaded, so the casts pick the versions without arguments.
void ScreenUI::Describe(engine::TypeInfo<ScreenUI>& t) {
    t.Field("interactable", &ScreenUI::interactable)
        .Field("startHidden", &ScreenUI::startHidden)
        .Field("showDuration", &ScreenUI::showDuration)
        .Field("showDelay", &ScreenUI::showDelay)
        .Field("hideDuration", &ScreenUI::hideDuration)
        .Field("hideDelay", &ScreenUI::hideDelay)
        .Operation("ShowScreen", static_cast<void (ScreenUI::*)()>(&ScreenUI::ShowScreen))
        .Operation("HideScreen", static_cast<void (ScreenUI::*)()>(&ScreenUI::HideScreen));
}

void ScreenUI::Awake() {
    _canvas = GetComponent<engine::Canvas>();
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (_canvas) _canvas->SetEnabled(true);
    if (startHidden && _canvasGroup) {
        _canvasGroup->SetAlpha(0.0f);
        _canvasGroup->interactable = false;
        _canvasGroup->blocksRaycasts = false;
    }
}

void ScreenUI::OnDisable() {
    if (_canvasGroup) engine::Tweens::Kill(*_canvasGroup);
}

void ScreenUI::ShowScreen(Callback onStart, Callback onComplete) {
    SetCanvasGroup(true, showDuration, showDelay, std::move(onStart), std::move(onComplete));
}

void ScreenUI::HideScreen(Callback onStart, Callback onComplete) {
    SetCanvasGroup(false, hideDuration, hideDelay, std::move(onStart), std::move(onComplete));
}

void ScreenUI::SetCanvasGroup(bool show, float duration, float delay, Callback onStart, Callback onComplete) {
    // Without a group no tween is made, so neither callback runs; callers must not depend on
    // onComplete in that case.
    if (!_canvasGroup) return;
    engine::CanvasGroup* group = _canvasGroup.get();
    // Say show 1 is still running when hide 2 starts: _hideStartedSerial becomes 2, and when show
    // 1 ends, 2 < 1 is false, so input stays off. A later show 3 passes with 2 < 3.
    const uint64_t serial = ++_fadeSerial;
    engine::Tweens::To<float>([group] { return group->alpha(); }, [group](const float& a) { group->SetAlpha(a); },
                              show ? 1.0f : 0.0f, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*group)
        .SetOwner(*this)
        .OnStart([this, show, serial, onStart = std::move(onStart)] {
            if (!show) {
                _hideStartedSerial = serial;
                // Input goes off when the hide starts, not when it is requested, so a delayed hide
                // leaves the screen usable until then.
                SetInteractable(false);
            }
            if (onStart) onStart();
        })
        .OnComplete([this, show, serial, onComplete = std::move(onComplete)] {
            // A hide that began while this show still ran has the last word
            // on input: the screen is on its way to alpha 0.
            if (show && _hideStartedSerial < serial) SetInteractable(true);
            if (onComplete) onComplete();
        });
}

void ScreenUI::SetInteractable(bool isActive) {
    if (!_canvasGroup) return;
    const bool on = isActive && interactable;
    _canvasGroup->interactable = on;
    // Touches must pass through a hidden screen, since an alpha of 0 alone would not stop the
    // group from catching them.
    _canvasGroup->blocksRaycasts = on;
}

}  // namespace Brackwell::UI::Screens

ENGINE_COMPONENT(Brackwell::UI::Screens::ScreenUI)
