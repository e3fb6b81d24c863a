#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Outline.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace Funnel {

// A pulsing outline on the funnel, shown while the tutorial wants the cargo
// carried there.
class FunnelOutline : public engine::Behaviour {
public:
    float fadeDuration = 1.0f;
    engine::Ease fadeEase = engine::Ease::InOutSine;

    static void Describe(engine::TypeInfo<FunnelOutline>& t);

    void ShowOutline();
    // Switches the outline off; the pulse may go on unseen.
    void HideOutline();
    void SetColor(float alpha);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Outline> _outline;
    float _origAlpha = 1.0f;
    engine::Color _currentColor = engine::Color::White();
    engine::TweenHandle _pulse;
};

}  // namespace Funnel
