/*
 * Dips the console's button on each press and swaps its two icons. Awake stores the button's rest
 * position, and each press goes back to it before a new dip starts. The press then calls
 * ChangeIcon, which an icon override event also reaches directly through the base class's
 * subscription.
 */
#include "levels/ui/ControlPanelBucket.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Grabber::ControlPanel {

void ControlPanelBucket::Describe(engine::TypeInfo<ControlPanelBucket>& t) {
    t.Base<ControlPanel>()
        .Field("button", &ControlPanelBucket::button)
        .Field("openIcon", &ControlPanelBucket::openIcon)
        .Field("closeIcon", &ControlPanelBucket::closeIcon)
        .Field("buttonPosY", &ControlPanelBucket::buttonPosY)
        .Field("buttonDuration", &ControlPanelBucket::buttonDuration)
        .Field("buttonDelay", &ControlPanelBucket::buttonDelay);
}

void ControlPanelBucket::Awake() {
    if (button) _originalButtonPos = button->localPosition();
}

void ControlPanelBucket::ButtonPress(bool isOpen) {
    if (button) {
        // A press during a running dip finds the button off its rest height, and without this
        // reset the yoyo would return to that height.
        engine::Tweens::Kill(*button);
        button->SetLocalPosition(_originalButtonPos);
        // Down and back up.
        engine::TransformTweens::LocalMoveY(*button, buttonPosY, buttonDuration)
            .SetDelay(buttonDelay)
            .SetEase(engine::Ease::Linear)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    ChangeIcon(isOpen);
}

void ControlPanelBucket::ChangeIcon(bool isOpen) {
    if (!openIcon || !closeIcon) return;
    // The icon shows what the next press does.
    openIcon->SetActive(!isOpen);
    closeIcon->SetActive(isOpen);
}

}  // namespace Grabber::ControlPanel

ENGINE_COMPONENT(Grabber::ControlPanel::ControlPanelBucket)
