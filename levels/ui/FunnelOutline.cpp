/*
 * Pulses the alpha of the funnel's outline when the tutorial asks for it. Awake finds the Outline,
 * keeps its colour and hides it. The show and hide events then switch it on and off, and a looping
 * tween writes each new alpha through SetColor. Without an Outline, showing and hiding do nothing.
 */
#include "levels/ui/FunnelOutline.h"

#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/TutorialEvents.h"

namespace Funnel {

void FunnelOutline::Describe(engine::TypeInfo<FunnelOutline>& t) {
    t.Base<engine::Behaviour>()
        .Field("fadeDuration", &FunnelOutline::fadeDuration)
        .Field("fadeEase", &FunnelOutline::fadeEase)
        .Operation("ShowOutline", &FunnelOutline::ShowOutline)
        .Operation("HideOutline", &FunnelOutline::HideOutline)
        .Operation("SetColor", &FunnelOutline::SetColor);
}

void FunnelOutline::Awake() {
    _outline = GetComponent<engine::Outline>();
    if (!_outline) {
        Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(this, "No Outline on the funnel: nothing pulses");
        return;
    }
    _currentColor = _outline->outlineColor;
    // This alpha is the low end of the pulse. It is saved separately because SetColor overwrites
    // the alpha in _currentColor.
    _origAlpha = _currentColor.a;
    HideOutline();
}

void FunnelOutline::OnEnable() {
    TutorialEvents::OnShowFunnelOutline.Add(this, &FunnelOutline::ShowOutline);
    TutorialEvents::OnHideFunnelOutline.Add(this, &FunnelOutline::HideOutline);
}

void FunnelOutline::OnDisable() {
    TutorialEvents::OnShowFunnelOutline.Remove(this, &FunnelOutline::ShowOutline);
    TutorialEvents::OnHideFunnelOutline.Remove(this, &FunnelOutline::HideOutline);
}

void FunnelOutline::ShowOutline() {
    if (!_outline) return;
    _outline->SetEnabled(true);
    // One pulse at a time: showing again restarts it rather than stacking.
    _pulse.Kill();
    // With an original alpha of 0.4 and the default duration, the outline takes one second to
    // reach 1 and one second to return, without end.
    _pulse = engine::Tweens::FromTo<float>([this](const float& a) { SetColor(a); }, _origAlpha, 1.0f, fadeDuration)
                 .SetEase(fadeEase)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetTarget(*this);
}

void FunnelOutline::HideOutline() {
    if (_outline) _outline->SetEnabled(false);
}

void FunnelOutline::SetColor(float alpha) {
    _currentColor.a = alpha;
    if (_outline) _outline->outlineColor = _currentColor;
}

// The tween's callback captures this and the loop never finishes by itself, so it has to stop
// before the component is gone.
void FunnelOutline::OnDestroy() { _pulse.Kill(); }

}  // namespace Funnel

ENGINE_COMPONENT(Funnel::FunnelOutline)
