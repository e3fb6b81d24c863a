#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"

// An attention badge (an exclamation mark) that pulses and wiggles while
// shown. Every shown badge on screen pulses in step: showing one restarts the
// loop of all of them.
class AlertBadgeUI : public engine::Behaviour {
public:
    bool startHidden = true;  // scale zero whenever enabled while not shown
    float introDuration = 0.8f;
    engine::Ease introEase = engine::Ease::OutBack;
    float loopInterval = 1.0f;
    float loopScaleDuration = 0.5f;
    float loopScaleTarget = 1.1f;
    bool shake = true;
    float loopShakeDuration = 0.5f;
    float loopShakeStrength = 15.0f;  // degrees about z
    float outroDuration = 0.3f;
    engine::Ease outroEase = engine::Ease::InBack;

    void Show();
    void Hide();
    // The pulse loop, restarted from its pause (every badge hears it at once).
    void LoopSequence();
    // Stops the loop and any scale, and stands the badge upright at full size.
    void ResetLoop();

    bool IsVisible() const { return _isVisible; }

    static void Describe(engine::TypeInfo<AlertBadgeUI>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
    engine::SequenceHandle _sequence;
    bool _isVisible = false;
};
