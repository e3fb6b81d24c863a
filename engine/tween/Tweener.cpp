#include "engine/tween/Tweener.h"

#include "engine/core/Log.h"

namespace engine {

void Tweener::Render(int loopIndex, float time) {
    const float u = _duration > 0.0f ? time / _duration : 1.0f;
    _backwards = _loopType == LoopType::Yoyo && (loopIndex & 1) != 0;
    const float progress = Eases::Evaluate(_ease, _backwards ? 1.0f - u : u);
    Apply(progress, _loopType == LoopType::Incremental ? loopIndex : 0);
}

void Tweener::ResolveSpeed(float distance) {
    if (!_speedBased) return;
    const float speed = _duration;
    if (!(speed > 0.0f)) {
        // A zero or negative speed would never arrive (or divide by zero): arrive at once.
        Log::Warning("Tween: a speed-based tween needs a speed above 0; it ends at once");
        _duration = 0.0f;
    } else {
        _duration = distance / speed;
    }
    _speedBased = false;
}

}  // namespace engine
