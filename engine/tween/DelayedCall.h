#pragma once
#include "engine/tween/Tween.h"

namespace engine {

// A callback after a delay, run by the tween library so that it obeys the
// same controls (kill all, kill by target or id, real or game time).
class DelayedCall : public Tween {
public:
    DelayedCall(float seconds, TweenCallback callback) {
        _delay = seconds > 0.0f ? seconds : 0.0f;
        _onComplete = std::move(callback);
    }

protected:
    void Render(int, float) override {}
};

}  // namespace engine
