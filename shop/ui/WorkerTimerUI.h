#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <functional>

// The countdown bubble over a worker: pops in, empties its fill over the
// countdown, calls back and pops out. A countdown cut short (the bubble
// hidden with the shop, every tween killed for a trip) keeps the seconds it
// had left, and only a new showing of that same countdown goes on from them.
class WorkerTimerUI : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // Designer-set.
    engine::Ref<engine::CanvasGroup> timerGroup;
    engine::Ref<engine::Image> timerFill;
    float showDuration = 0.3f;
    engine::Ease showEase = engine::Ease::OutBack;
    float hideDuration = 0.2f;
    engine::Ease hideEase = engine::Ease::InBack;

    static void Describe(engine::TypeInfo<WorkerTimerUI>& type);

    void Show(float duration, Callback onComplete);
    void StartCountdown(float duration, Callback onComplete);
    void Hide();
    void DebugShow(float duration) { Show(duration, nullptr); }

    float RemainingTime() const { return _remainingTime; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void KillTweens();
    bool CountdownRunning() const;
    void Fade(float alpha, float duration, const char* id);

    engine::Ref<engine::Transform> _groupTransform;
    engine::Vector3 _groupOriginalScale{0.0f};
    float _remainingTime = 0.0f;
    // The length of the countdown that _remainingTime belongs to.
    float _remainingOf = 0.0f;
};
