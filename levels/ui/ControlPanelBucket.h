#pragma once
#include "engine/scene/TypeRegistry.h"
#include "levels/ui/ControlPanel.h"

namespace Grabber::ControlPanel {

// A console with a push button and icons showing what the next press does.
class ControlPanelBucket : public ControlPanel {
public:
    engine::Ref<engine::Transform> button;
    engine::Ref<engine::GameObject> openIcon;
    engine::Ref<engine::GameObject> closeIcon;
    float buttonPosY = 0.145f;
    float buttonDuration = 0.15f;
    float buttonDelay = 0.0f;

    static void Describe(engine::TypeInfo<ControlPanelBucket>& t);

    void ButtonPress(bool isOpen) override;
    void ChangeIcon(bool isOpen) override;

protected:
    void Awake() override;

private:
    engine::Vector3 _originalButtonPos{0.0f};
};

}  // namespace Grabber::ControlPanel
