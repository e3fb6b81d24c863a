/*
 * Shows the press state on two switches that work in opposition: one goes down and glows while the
 * other comes up and goes dark. Start records both rest heights, and each press computes its
 * targets from those rather than from the current heights, so repeated presses don't drift.
 */
#include "levels/ui/ControlPanelMagnetSorter.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace Grabber::ControlPanel {

namespace {
// Does nothing if the transform, its renderer or the material is missing, so ButtonPress can pass
// an unset switch without checking.
void Glow(engine::Transform* t, bool on) {
    auto* renderer = t ? t->GetComponent<engine::MeshRenderer>() : nullptr;
    engine::Material* m = renderer ? renderer->material() : nullptr;
    if (!m) return;
    if (on) m->EnableKeyword("_EMISSION");
    else m->DisableKeyword("_EMISSION");
}
}  // namespace

void ControlPanelMagnetSorter::Describe(engine::TypeInfo<ControlPanelMagnetSorter>& t) {
    t.Base<ControlPanel>()
        .Field("switchA", &ControlPanelMagnetSorter::switchA)
        .Field("switchB", &ControlPanelMagnetSorter::switchB)
        .Field("duration", &ControlPanelMagnetSorter::duration)
        .Field("delay", &ControlPanelMagnetSorter::delay)
        .Field("ease", &ControlPanelMagnetSorter::ease)
        .Field("pressDistance", &ControlPanelMagnetSorter::pressDistance);
}

void ControlPanelMagnetSorter::Start() {
    if (switchA) _switchAOrigPosY = switchA->localPosition().y;
    if (switchB) _switchBOrigPosY = switchB->localPosition().y;
}

void ControlPanelMagnetSorter::ButtonPress(bool isOpen) {
    // With both rest heights at 2 and the default distance of 1, open sends A to 1 and B to 2, and
    // closed sends A to 2 and B to 1.
    if (switchA) ToggleSwitch(*switchA, isOpen ? _switchAOrigPosY - pressDistance : _switchAOrigPosY);
    if (switchB) ToggleSwitch(*switchB, isOpen ? _switchBOrigPosY : _switchBOrigPosY - pressDistance);
    Glow(switchA.get(), isOpen);
    Glow(switchB.get(), !isOpen);
}

void ControlPanelMagnetSorter::ToggleSwitch(engine::Transform& target, float y) {
    engine::TransformTweens::LocalMoveY(target, y, duration).SetDelay(delay).SetEase(ease);
}

}  // namespace Grabber::ControlPanel

ENGINE_COMPONENT(Grabber::ControlPanel::ControlPanelMagnetSorter)
