#include "shop/ui/AlertBadgeUI.h"

#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"
#include "framework/events/UIEvents.h"

using Brackwell::Events::UIEvents;

void AlertBadgeUI::Describe(engine::TypeInfo<AlertBadgeUI>& t) {
    t.Field("startHidden", &AlertBadgeUI::startHidden)
        .Field("introDuration", &AlertBadgeUI::introDuration)
        .Field("introEase", &AlertBadgeUI::introEase)
        .Field("loopInterval", &AlertBadgeUI::loopInterval)
        .Field("loopScaleDuration", &AlertBadgeUI::loopScaleDuration)
        .Field("loopScaleTarget", &AlertBadgeUI::loopScaleTarget)
        .Field("shake", &AlertBadgeUI::shake)
        .Field("loopShakeDuration", &AlertBadgeUI::loopShakeDuration)
        .Field("loopShakeStrength", &AlertBadgeUI::loopShakeStrength)
        .Field("outroDuration", &AlertBadgeUI::outroDuration)
        .Field("outroEase", &AlertBadgeUI::outroEase)
        .Operation("Show", &AlertBadgeUI::Show)
        .Operation("Hide", &AlertBadgeUI::Hide);
}

void AlertBadgeUI::Awake() {
    // Full size is always unit scale, whatever the scene left on the badge.
    _originalScale = {1.0f, 1.0f, 1.0f};
}

void AlertBadgeUI::OnEnable() {
    UIEvents::OnSyncAlertBadges.Add(this, &AlertBadgeUI::LoopSequence);
    // A badge that was showing when its object was hidden (the shop going
    // away for a level) must come back showing: zeroing it here would leave
    // it invisible for good, since Show ignores a badge already shown.
    if (_isVisible) {
        LoopSequence();
    } else if (startHidden) {
        transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
}

void AlertBadgeUI::OnDisable() { UIEvents::OnSyncAlertBadges.Remove(this, &AlertBadgeUI::LoopSequence); }

void AlertBadgeUI::OnDestroy() { ResetLoop(); }

void AlertBadgeUI::ResetLoop() {
    _sequence.Kill();
    _sequence.Reset();
    engine::Tweens::Kill(transform());
    transform().SetLocalScale(_originalScale);
    transform().SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void AlertBadgeUI::Show() {
    if (_isVisible) return;
    _isVisible = true;
    ResetLoop();
    // Stands at full size already, so this scale shows nothing; it starts the
    // loop of a badge whose object is not enabled to hear the sync below.
    engine::TransformTweens::Scale(transform(), _originalScale, introDuration)
        .SetEase(introEase)
        .SetOwner(*this)
        .OnComplete([this] { LoopSequence(); });
    UIEvents::SyncAlertBadge();
}

void AlertBadgeUI::Hide() {
    if (!_isVisible) return;
    _isVisible = false;
    ResetLoop();
    engine::TransformTweens::Scale(transform(), 0.0f, outroDuration).SetEase(outroEase);
}

void AlertBadgeUI::LoopSequence() {
    if (!_isVisible) return;
    ResetLoop();
    engine::TweenHandle pulse =
        engine::TransformTweens::Scale(transform(), _originalScale * loopScaleTarget, loopScaleDuration)
            .SetLoops(2, engine::LoopType::Yoyo);
    _sequence = engine::Tweens::NewSequence();
    _sequence.AppendInterval(loopInterval).Append(pulse);
    if (shake)
        _sequence.Join(engine::TransformTweens::ShakeRotation(transform(), loopShakeDuration,
                                                              {0.0f, 0.0f, loopShakeStrength}, 10, 90.0f, true));
    _sequence.SetLoops(-1, engine::LoopType::Restart).SetId("AlertBadge").SetTarget(*this);
}

ENGINE_COMPONENT(AlertBadgeUI)
