#pragma once
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

#include <array>
#include <vector>

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;  // 0..1
    static void Describe(TypeInfo<GradientColorKey>& t);
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    static void Describe(TypeInfo<GradientAlphaKey>& t);
};

enum class GradientMode { Blend, Fixed };

// Names of the members in designer data and log lines.
template <class E>
struct EnumNames;
template <>
struct EnumNames<GradientMode> {
    static constexpr std::array<const char*, 2> names{"Blend", "Fixed"};
};

// A colour ramp over 0..1 with separate colour and alpha keys. Before the
// first key a ramp holds the first key's value, after the last the last's;
// Blend interpolates linearly between neighbours, Fixed takes the next key at
// or after t. Keys may be given in any order. With no keys the colour is white
// and opaque.
class Gradient {
public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    // Designer data: {"colorKeys": [{"color": "#FF0000", "time": 0}, ...],
    // "alphaKeys": [{"alpha": 1, "time": 0}, ...], "mode": "Blend"}.
    static void Describe(TypeInfo<Gradient>& t);
    // Two-key ramp from `from` to `to`, alpha included.
    static Gradient TwoColor(const Color& from, const Color& to);

    // t outside 0..1 (or NaN) is clamped.
    Color Evaluate(float t) const;
};

}  // namespace engine
