#pragma once
#include "engine/tween/Tween.h"

namespace engine {

// A tween of one value: maps time through loops and the ease, then lets the
// concrete kind write its value. Concrete kinds: ValueTweener<T>,
// RotationTweener, PunchTweener, ShakeTweener, PathTweener.
class Tweener : public Tween {
protected:
    void Render(int loopIndex, float time) final;
    // `progress` is the eased fraction of the run (it may leave [0, 1] for back
    // and elastic eases); `increments` counts finished runs of an incremental
    // loop; `_backwards` is set during the return half of a yoyo.
    virtual void Apply(float progress, int increments) = 0;
    // For speed-based tweens: the duration so far holds the speed.
    void ResolveSpeed(float distance);

    bool _backwards = false;
};

}  // namespace engine
