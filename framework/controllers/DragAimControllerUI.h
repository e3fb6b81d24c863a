#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Brackwell::Controllers {

class DragAimController;

// Draws a DragAimController on a screen canvas from what it announces: an
// anchor at the touch point, a knob at the drag point, a direction marker
// turned to the aim and an arrow pushed out with the strength. With
// showGraphics the control shows only while the pointer is down; without it
// the markers still move under a group kept invisible.
class DragAimControllerUI : public engine::Behaviour {
public:
    static constexpr float kMaxBorder = 1000.0f;

    engine::Ref<engine::RectTransform> anchor;
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<engine::RectTransform> center;  // its width is the smallest border
    engine::Ref<engine::RectTransform> border;
    engine::Ref<engine::RectTransform> direction;
    engine::Ref<engine::RectTransform> arrow;
    bool showGraphics = false;

    void OnTap(engine::Vector3 tapPos);
    void OnDrag(engine::Vector3 dragPosition, engine::Quaternion targetRotation, float forceMultiplier);
    void OnRelease();

    float borderRadius() const { return _borderRadius; }

    static void Describe(engine::TypeInfo<DragAimControllerUI>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAlpha(float alpha);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<DragAimController> _dragAimController;
    float _borderRadius = 0.0f;
    engine::Vector3 _arrowOrigLocalPos{0.0f};
};

}  // namespace Brackwell::Controllers
