#include "engine/ui/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Evaluates one channel set (value type V) over keys sorted by time.
template <class Key, class Get>
auto Sample(std::vector<Key> keys, float t, GradientMode mode, Get get) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        if (mode == GradientMode::Fixed) return get(keys[i]);
        float span = keys[i].time - keys[i - 1].time;
        float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        auto a = get(keys[i - 1]);
        auto b = get(keys[i]);
        return a + (b - a) * u;
    }
    return get(keys.back());
}

}  // namespace

Gradient Gradient::TwoColor(const Color& from, const Color& to) {
    Gradient g;
    g.colorKeys = {{from, 0.0f}, {to, 1.0f}};
    g.alphaKeys = {{from.a, 0.0f}, {to.a, 1.0f}};
    return g;
}

Color Gradient::Evaluate(float t) const {
    t = std::isnan(t) ? 0.0f : Mathf::Clamp01(t);
    Color out = Color::White();
    if (!colorKeys.empty()) {
        Vector3 rgb = Sample(colorKeys, t, mode, [](const GradientColorKey& k) {
            return Vector3(k.color.r, k.color.g, k.color.b);
        });
        out.r = rgb.x;
        out.g = rgb.y;
        out.b = rgb.z;
    }
    if (!alphaKeys.empty()) out.a = Sample(alphaKeys, t, mode, [](const GradientAlphaKey& k) { return k.alpha; });
    return out;
}

}  // namespace engine
