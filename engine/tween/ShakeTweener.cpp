/*
 * Moves a vector along a zigzag of random offsets around its starting value. Startup reads that
 * value and works out all the offsets once, from the seed; Apply then only interpolates between
 * neighbouring offsets, so it can be called for any progress in any order. Startup must run first,
 * as Apply needs at least two points.
 */
#include "engine/tween/ShakeTweener.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

ShakeTweener::ShakeTweener(Getter getter, Setter setter, float duration, const Vector3& strength, int vibrato,
                           float randomness, bool fadeOut, bool snapping, uint32_t seed)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _strength(strength),
      _vibrato(std::max(vibrato, 1)),
      _randomness(Mathf::Clamp(randomness, 0.0f, 180.0f)),
      _fadeOut(fadeOut),
      _snapping(snapping),
      _seed(seed) {
    _duration = duration;
}

void ShakeTweener::Startup() {
    _rest = _getter ? _getter() : Vector3{0.0f};
    ResolveSpeed(glm::length(_strength));

    std::mt19937 rng(_seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const Vector3 mask{_strength.x != 0.0f ? 1.0f : 0.0f, _strength.y != 0.0f ? 1.0f : 0.0f,
                       _strength.z != 0.0f ? 1.0f : 0.0f};
    auto randomDirection = [&] {
        for (int tries = 0; tries < 16; ++tries) {
            // Braces fix the order of the three draws, which keeps a seed repeatable. The mask
            // clears axes without strength; a draw too short to normalize is tried again.
            Vector3 d = Vector3{unit(rng), unit(rng), unit(rng)} * mask;
            if (glm::length(d) > 1e-3f) return glm::normalize(d);
        }
        return glm::length(mask) > 0.0f ? glm::normalize(mask) : Vector3{0.0f};
    };

    _points.assign(1, Vector3{0.0f});
    Vector3 direction = randomDirection();
    for (int i = 0; i < _vibrato; ++i) {
        if (i > 0) {
            // Roughly back the other way, turned by up to `randomness` degrees.
            Vector3 axis = randomDirection();
            if (glm::length(glm::cross(axis, direction)) < 1e-3f) axis = Vector3{-axis.y, axis.x, axis.z};
            const float angle = unit(rng) * _randomness * Mathf::Deg2Rad;
            Vector3 next = -direction;
            if (glm::length(axis) > 0.0f) next = glm::angleAxis(angle, glm::normalize(axis)) * next;
            // The turn can lean into an axis that must stay still, so the mask clears it again. If
            // almost nothing is left, the direction is simply reversed.
            next *= mask;
            direction = glm::length(next) > 1e-3f ? glm::normalize(next) : -direction;
        }
        // With a vibrato of 10 the fades run 1.0, 0.9 and so on down to 0.1; the zero point added
        // after the loop finishes the decay.
        const float fade = _fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(_vibrato) : 1.0f;
        Vector3 offset = direction * _strength * fade;
        if (_snapping) offset = glm::round(offset);
        _points.push_back(offset);
    }
    _points.push_back(Vector3{0.0f});
}


void ShakeTweener::Apply(float progress, int) {
    if (!_setter) return;
    const float u = Mathf::Clamp01(progress);
    const float scaled = u * static_cast<float>(_points.size() - 1);
    // Ten changes give 12 points and 11 segments: progress 0.5 scales to 5.5, halfway between
    // points 5 and 6. At progress 1 the index is held at 10, so `i + 1` stays in range and the
    // result is the last point.
    const size_t i = std::min(static_cast<size_t>(scaled), _points.size() - 2);
    const float f = scaled - static_cast<float>(i);
    _setter(_rest + _points[i] + (_points[i + 1] - _points[i]) * f);
}

}  // namespace engine
