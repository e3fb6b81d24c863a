#pragma once
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "framework/ui/ScreenUI.h"

namespace Brackwell::UI {

// A hint: a hand traces a gesture path, over and over, until the player
// first touches the screen; then it fades away.
class HandGestureUI : public Screens::ScreenUI {
public:
    engine::Ref<engine::Transform> handTip;
    engine::Ref<engine::Transform> pathParent;  // its children mark the gesture
    float duration = 2.0f;                      // one pass along the path
    float delay = 0.2f;
    engine::Ease ease = engine::Ease::OutQuad;

    static void Describe(engine::TypeInfo<HandGestureUI>& type);

    void OnTap(engine::Vector3 point);
    // A new level: the hint waits for a touch again (it is not shown again).
    void ResetLevel();
    bool isActive() const { return _isActive; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void FadeOut();
    bool _isActive = false;
};

}  // namespace Brackwell::UI
