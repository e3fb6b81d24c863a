/*
 * Runs a timer bubble as a chain of tweens: the end of the pop-in scale starts the countdown, and
 * the end of the countdown runs the callback and then the pop-out. The group's alpha and scale
 * carry visibility, while the fill image carries progress. The remaining seconds and the length
 * they belong to outlive the tweens, which lets a later showing pick up where a killed countdown
 * stopped.
 */
#include "shop/ui/WorkerTimerUI.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace {
constexpr const char* kFillId = "Timer Fill";
}

void WorkerTimerUI::Describe(engine::TypeInfo<WorkerTimerUI>& type) {
    type.Base<engine::Behaviour>()
        .Field("timerGroup", &WorkerTimerUI::timerGroup)
        .Field("timerFill", &WorkerTimerUI::timerFill)
        .Field("showDuration", &WorkerTimerUI::showDuration)
        .Field("showEase", &WorkerTimerUI::showEase)
        .Field("hideDuration", &WorkerTimerUI::hideDuration)
        .Field("hideEase", &WorkerTimerUI::hideEase);
}

// The scale is read here because Start sets it to zero; read any later, the pop-in would grow
// towards zero.
void WorkerTimerUI::Awake() {
    if (!timerGroup) return;
    _groupTransform = &timerGroup->transform();
    _groupOriginalScale = _groupTransform->localScale();
}

void WorkerTimerUI::Start() {
    if (timerGroup) timerGroup->SetAlpha(0.0f);
    if (_groupTransform) _groupTransform->SetLocalScale({0.0f, 0.0f, 0.0f});
}

// Leaves _remainingTime as it is, which is what a later Show resumes from.
void WorkerTimerUI::OnDisable() { KillTweens(); }

void WorkerTimerUI::KillTweens() {
    if (_groupTransform) engine::Tweens::Kill(*_groupTransform);
    if (timerFill) engine::Tweens::Kill(*timerFill);
    if (timerGroup) engine::Tweens::Kill(*timerGroup);
}

bool WorkerTimerUI::CountdownRunning() const { return timerFill && engine::Tweens::IsTweening(*timerFill); }

void WorkerTimerUI::Show(float duration, Callback onComplete) {
    // Seconds left over belong to the countdown that was cut short. A bubble
    // shown for anything else (a new order while a machine's countdown still
    // runs behind the hidden bubble) starts from the full time.
    const bool resumes = _remainingTime > 0.0f && _remainingOf == duration && !CountdownRunning();
    if (!resumes) _remainingTime = 0.0f;
    // Must come after the CountdownRunning check above: once the fill tween is killed, a countdown
    // still running would look like one cut short.
    KillTweens();
    if (!_groupTransform || !timerGroup) return;
    _groupTransform->SetLocalScale({0.0f, 0.0f, 0.0f});
    // With 4 of 10 seconds left the fill reopens at 0.4. The duration check keeps the division
    // away from zero.
    if (timerFill)
        timerFill->SetFillAmount(resumes && duration > 0.0f ? std::clamp(_remainingTime / duration, 0.0f, 1.0f) : 1.0f);

    Fade(1.0f, showDuration, "Timer Canvas Show");
    engine::TransformTweens::Scale(*_groupTransform, _groupOriginalScale, showDuration)
        .SetEase(showEase)
        .SetId("Timer Transform Show")
        .SetOwner(*this)
        .OnComplete([this, duration, onComplete = std::move(onComplete)] { StartCountdown(duration, onComplete); });
}

void WorkerTimerUI::StartCountdown(float duration, Callback onComplete) {
    // Time left above zero here means Show chose to resume, so it is kept.
    if (_remainingTime <= 0.0f) {
        _remainingTime = std::max(duration, 0.0f);
        _remainingOf = duration;
    }
    if (!timerFill) return;
    engine::Image* fill = timerFill.get();
    // Starts from the current fill, so a resumed 0.4 empties over 4 seconds, the same pace as a
    // full 10.
    engine::Tweens::To<float>([fill] { return fill->fillAmount(); }, [fill](const float& a) { fill->SetFillAmount(a); },
                              0.0f, _remainingTime)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*fill)
        .SetId(kFillId)
        .SetOwner(*this)
        .OnUpdate([this] {
            if (_remainingTime > 0.0f) _remainingTime -= engine::Time::deltaTime();
        })
        .OnComplete([this, onComplete = std::move(onComplete)] {
            // Clears the fraction of a frame that may be left, so the next Show of equal length
            // starts full.
            _remainingTime = 0.0f;
            if (onComplete) onComplete();
            Hide();
        });
}

// Does not touch the fill tween, so a countdown in progress keeps running while the bubble is
// hidden.
void WorkerTimerUI::Hide() {
    if (!_groupTransform || !timerGroup) return;
    engine::TransformTweens::Scale(*_groupTransform, engine::Vector3(0.0f), hideDuration)
        .SetEase(hideEase)
        .SetId("Timer Transform Hide");
    Fade(0.0f, hideDuration, "Timer Canvas Hide");
}

void WorkerTimerUI::Fade(float alpha, float duration, const char* id) {
    // The group is also set as the tween's target, which is how KillTweens finds this fade.
    engine::CanvasGroup* group = timerGroup.get();
    engine::Tweens::To<float>([group] { return group->alpha(); }, [group](const float& a) { group->SetAlpha(a); },
                              alpha, duration)
        .SetTarget(*group)
        .SetId(id);
}

ENGINE_COMPONENT(WorkerTimerUI)
