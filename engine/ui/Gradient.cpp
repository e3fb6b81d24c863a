/*
 * Colour ramps are evaluated here by running one shared sampler twice, once over the colour keys
 * and once over the alpha keys. The two lists may differ in length and timing, and an empty list
 * leaves its channels at the white, opaque default. The sampler needs at least one key, so
 * Evaluate tests for that before each call.
 */
#include "engine/ui/Gradient.h"

#include "engine/scene/FieldTraits.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Evaluates one channel set (value type V) over keys sorted by time.
template <class Key, class Get>
auto Sample(std::vector<Key> keys, float t, GradientMode mode, Get get) {
    // The keys came in by value, so sorting leaves the gradient's own list alone. Stability makes
    // two keys at the same time a hard step: a ramp arrives at the one listed first and leaves
    // from the one listed second.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        if (mode == GradientMode::Fixed) return get(keys[i]);
        float span = keys[i].time - keys[i - 1].time;
        // With keys at 0.2 and 0.6, t = 0.5 gives u = 0.3 / 0.4 = 0.75.
        float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        auto a = get(keys[i - 1]);
        auto b = get(keys[i]);
        return a + (b - a) * u;
    }
    return get(keys.back());
}

}  // namespace

void GradientColorKey::Describe(TypeInfo<GradientColorKey>& t) {
    t.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
}

void GradientAlphaKey::Describe(TypeInfo<GradientAlphaKey>& t) {
    t.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
}

void Gradient::Describe(TypeInfo<Gradient>& t) {
    t.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys).Field("mode", &Gradient::mode);
}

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

ENGINE_STRUCT(engine::GradientColorKey)
ENGINE_STRUCT(engine::GradientAlphaKey)
ENGINE_STRUCT(engine::Gradient)
