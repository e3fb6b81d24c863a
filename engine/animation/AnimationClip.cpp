/*
 * Turns a time since a state began into the clip's pose and into the events passed on the way.
 * Sample maps the time into the clip once and appends one entry per curve that has keys, while
 * CollectEvents works on the unwrapped state time. Both append to the caller's vector without
 * clearing it, and the pointers they hand out refer into the clip.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::LocalTime(float stateTime) const {
    if (length <= 0.0f) return 0.0f;
    if (!loop) return Mathf::Clamp(stateTime, 0.0f, length);
    // fmod keeps the sign of its first argument: with length 2, a time of -0.5 stays -0.5 and is
    // lifted to 1.5.
    float t = std::fmod(stateTime, length);
    return t < 0.0f ? t + length : t;
}

namespace {

void Evaluate(const ClipCurve& curve, float t, ClipSample& s) {
    const auto& keys = curve.keys;
    if (keys.empty()) return;
    if (t <= keys.front().time) {
        s.value = keys.front().value;
        s.rotation = keys.front().rotation;
        return;
    }
    if (t >= keys.back().time) {
        s.value = keys.back().value;
        s.rotation = keys.back().rotation;
        return;
    }
    // The returns above guarantee a key on both sides of t. Keys at 0, 1 and 3 with t = 1.5 give
    // the pair 1 and 3, and u = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    s.value = a.value + (b.value - a.value) * u;
    s.rotation = glm::slerp(a.rotation, b.rotation, u);
}

}  // namespace

void AnimationClip::Sample(float stateTime, std::vector<ClipSample>& out) const {
    float t = LocalTime(stateTime);
    for (const ClipCurve& curve : curves) {
        if (curve.keys.empty()) continue;
        ClipSample s;
        s.path = &curve.path;
        s.property = curve.property;
        Evaluate(curve, t, s);
        out.push_back(s);
    }
}

void AnimationClip::CollectEvents(float from, float to, bool includeStart, std::vector<const ClipEvent*>& out) const {
    if (events.empty() || to < from) return;
    auto inRange = [&](float t) { return (t > from || (includeStart && t == from)) && t <= to; };
    if (!loop || length <= 0.0f) {
        for (const ClipEvent& e : events)
            if (inRange(e.time)) out.push_back(&e);
        return;
    }
    // Each pass of the loop that the interval touches.
    long first = static_cast<long>(std::floor(from / length));
    // With length 1, the interval from 0.9 to 2.1 touches passes 0, 1 and 2; an event at 0.5 is
    // tried at 0.5, 1.5 and 2.5, and only 1.5 is reported.
    long last = static_cast<long>(std::floor(to / length));
    for (long pass = first; pass <= last; ++pass) {
        for (const ClipEvent& e : events) {
            if (inRange(pass * length + e.time)) out.push_back(&e);
        }
    }
}

}  // namespace engine
