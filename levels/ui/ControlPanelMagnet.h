#pragma once
#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "levels/ui/ControlPanel.h"

namespace Grabber::ControlPanel {

// A console with a tilting switch that glows while the machine is open.
class ControlPanelMagnet : public ControlPanel {
public:
    engine::Ref<engine::Transform> switchButton;
    float switchRotX = 30.0f;
    float duration = 0.15f;
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::Unset;  // the tween library's default

    static void Describe(engine::TypeInfo<ControlPanelMagnet>& t);

    void ButtonPress(bool isOpen) override;

protected:
    void Awake() override;

private:
    engine::Vector3 _closeRot{0.0f};
    engine::Vector3 _openRot{0.0f};
    engine::Ref<engine::Material> _switchMaterial;
};

}  // namespace Grabber::ControlPanel
