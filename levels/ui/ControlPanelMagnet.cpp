/*
 * Tilts the console's switch between two rotations and turns its glow on or off with the press
 * state. Awake works out both rotations and finds the material to light, so it has to run before
 * the first press. Without a switch, both do nothing.
 */
#include "levels/ui/ControlPanelMagnet.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"

namespace Grabber::ControlPanel {

void ControlPanelMagnet::Describe(engine::TypeInfo<ControlPanelMagnet>& t) {
    t.Base<ControlPanel>()
        .Field("switchButton", &ControlPanelMagnet::switchButton)
        .Field("switchRotX", &ControlPanelMagnet::switchRotX)
        .Field("duration", &ControlPanelMagnet::duration)
        .Field("delay", &ControlPanelMagnet::delay)
        .Field("ease", &ControlPanelMagnet::ease);
}

void ControlPanelMagnet::Awake() {
    if (!switchButton) return;
    _closeRot = switchButton->localEulerAngles();
    // Only x changes: with the default of 30, a rest rotation of (0, 90, 0) opens to (30, 90, 0).
    _openRot = {switchRotX, _closeRot.y, _closeRot.z};
    auto* renderer = switchButton->GetComponent<engine::MeshRenderer>();
    // The glowing part is the switch's second material.
    if (renderer && renderer->materialCount() > 1) _switchMaterial = renderer->materials()[1];
    else Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(this, "The switch has no second material to light");
}

void ControlPanelMagnet::ButtonPress(bool isOpen) {
    if (!switchButton) return;
    // Stops a tilt left over from an earlier press, so that two tweens don't pull the switch
    // towards different angles.
    engine::Tweens::Kill(*switchButton);
    // The glow changes at once, while the tilt waits for the delay.
    if (_switchMaterial) {
        if (isOpen) _switchMaterial->EnableKeyword("_EMISSION");
        else _switchMaterial->DisableKeyword("_EMISSION");
    }
    auto tween = engine::TransformTweens::LocalRotate(*switchButton, isOpen ? _openRot : _closeRot, duration)
                     .SetDelay(delay);
    if (ease != engine::Ease::Unset) tween.SetEase(ease);
}

}  // namespace Grabber::ControlPanel

ENGINE_COMPONENT(Grabber::ControlPanel::ControlPanelMagnet)
