#pragma once
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Arithmetic a value tween needs of its type: the change between two values,
// the value a fraction of the change away (fractions beyond 1 are incremental
// loops or overshooting eases), adding an offset (relative tweens) and the size
// of a change (speed-based tweens). Specialize it to tween a type of your own.
template <class T>
struct TweenValue {
    static T Change(const T& from, const T& to) { return to - from; }
    static T At(const T& start, const T& change, float k) { return start + change * k; }
    static T Add(const T& value, const T& offset) { return value + offset; }
    static float Size(const T& change) { return glm::length(change); }
};

template <>
struct TweenValue<float> {
    static float Change(float from, float to) { return to - from; }
    static float At(float start, float change, float k) { return start + change * k; }
    static float Add(float value, float offset) { return value + offset; }
    static float Size(float change) { return std::fabs(change); }
};

// Whole numbers: the running value is rounded (halves to even) at each step.
template <>
struct TweenValue<int> {
    static int Change(int from, int to) { return to - from; }
    static int At(int start, int change, float k) {
        return Mathf::RoundToInt(static_cast<float>(start) + static_cast<float>(change) * k);
    }
    static int Add(int value, int offset) { return value + offset; }
    static float Size(int change) { return std::fabs(static_cast<float>(change)); }
};

template <>
struct TweenValue<Color> {
    static Color Change(const Color& a, const Color& b) { return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}; }
    static Color At(const Color& s, const Color& c, float k) {
        return {s.r + c.r * k, s.g + c.g * k, s.b + c.b * k, s.a + c.a * k};
    }
    static Color Add(const Color& v, const Color& o) { return {v.r + o.r, v.g + o.g, v.b + o.b, v.a + o.a}; }
    static float Size(const Color& c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }
};

// Rotations turn the short way; the change is a rotation applied after the
// start, so incremental loops keep turning the same way.
template <>
struct TweenValue<Quaternion> {
    static Quaternion Change(const Quaternion& from, const Quaternion& to) {
        Quaternion d = glm::inverse(from) * to;
        return d.w < 0.0f ? -d : d;
    }
    static Quaternion At(const Quaternion& start, const Quaternion& change, float k) {
        const float angle = 2.0f * std::acos(Mathf::Clamp(change.w, -1.0f, 1.0f));
        const float s = std::sqrt(std::max(0.0f, 1.0f - change.w * change.w));
        if (s < 1e-6f) return start;
        const Vector3 axis{change.x / s, change.y / s, change.z / s};
        return glm::normalize(start * glm::angleAxis(angle * k, axis));
    }
    static Quaternion Add(const Quaternion& value, const Quaternion& offset) { return value * offset; }
    static float Size(const Quaternion& change) {
        return 2.0f * std::acos(Mathf::Clamp(std::fabs(change.w), 0.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};

}  // namespace engine
