/*
 * Adds a fading sine wave to the value read at startup; the wave is zero at progress 0 and 1, so
 * the run ends on that value.
 */
#include "engine/tween/PunchTweener.h"

#include <algorithm>
#include <cmath>

namespace engine {

PunchTweener::PunchTweener(Getter getter, Setter setter, const Vector3& punch, float duration, int vibrato,
                           float elasticity)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _punch(punch),
      _vibrato(std::max(vibrato, 1)),
      _elasticity(Mathf::Clamp01(elasticity)) {
    _duration = duration;
}

Vector3 PunchTweener::Offset(const Vector3& punch, int vibrato, float elasticity, float u) {
    // An ease may leave [0, 1]; the offset stays zero there.
    if (u <= 0.0f || u >= 1.0f) return Vector3{0.0f};
    // With vibrato 1 and elasticity 0.5, u 0.25 gives 0.75 of the punch and u 0.75 gives -0.125.
    float wave = std::sin(2.0f * Mathf::PI * static_cast<float>(std::max(vibrato, 1)) * u);
    if (wave < 0.0f) wave *= Mathf::Clamp01(elasticity);
    return punch * (wave * (1.0f - u));
}

void PunchTweener::Startup() {
    _rest = _getter ? _getter() : Vector3{0.0f};
    ResolveSpeed(glm::length(_punch));
}

void PunchTweener::Apply(float progress, int) {
    if (_setter) _setter(_rest + Offset(_punch, _vibrato, _elasticity, progress));
}

}  // namespace engine
