#pragma once
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "levels/ui/ControlPanel.h"

namespace Grabber::ControlPanel {

// A console with two switches; the one matching the press state is pushed
// in and glows.
class ControlPanelMagnetSorter : public ControlPanel {
public:
    engine::Ref<engine::Transform> switchA;
    engine::Ref<engine::Transform> switchB;
    float duration = 0.3f;
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::OutQuad;
    float pressDistance = 1.0f;

    static void Describe(engine::TypeInfo<ControlPanelMagnetSorter>& t);

    void ButtonPress(bool isOpen) override;
    void ToggleSwitch(engine::Transform& target, float y);

protected:
    void Start() override;

private:
    float _switchAOrigPosY = 0.0f;
    float _switchBOrigPosY = 0.0f;
};

}  // namespace Grabber::ControlPanel
