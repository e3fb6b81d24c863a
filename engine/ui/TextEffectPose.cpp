#include "engine/ui/TextEffectPose.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

float Factor(const TextEffectSpan& span, const char* key) {
    for (const auto& [k, v] : span.parameters) {
        if (k != key) continue;
        float f = 1.0f;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
        if (ec == std::errc() && p == v.data() + v.size() && std::isfinite(f)) return f;
    }
    return 1.0f;
}

// A repeatable pseudo-random value in -1..1 for a character and a tick, so a
// shake looks random but a replay of the same time looks the same.
float Noise(int index, int tick, int channel) {
    uint32_t h = static_cast<uint32_t>(index) * 73856093u ^ static_cast<uint32_t>(tick) * 19349663u ^
                 static_cast<uint32_t>(channel) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

Color Hue(float h) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    switch (static_cast<int>(h) % 6) {
        case 0: return {1, x, 0};
        case 1: return {x, 1, 0};
        case 2: return {0, 1, x};
        case 3: return {0, x, 1};
        case 4: return {x, 0, 1};
        default: return {1, 0, x};
    }
}

}  // namespace

void ApplyTextEffect(const TextEffectSpan& span, int index, float seconds, float fontSize, TextEffectPose& pose) {
    const float a = Factor(span, "a");
    const float f = Factor(span, "f");
    const float t = seconds * f;
    const float i = static_cast<float>(index);
    const float unit = fontSize * a;
    constexpr float kTau = 2.0f * Mathf::PI;
    switch (span.effect) {
        case TextEffect::None:
            break;
        case TextEffect::Bounce:  // hops up and lands, one after another
            pose.offset.y += std::fabs(std::sin(t * Mathf::PI * 1.5f - i * 0.4f)) * unit * 0.25f;
            break;
        case TextEffect::Dangle:  // hangs from its top and sways
            pose.pivot = TextEffectPose::Pivot::Top;
            pose.rotation += std::sin(t * kTau * 0.8f + i * 0.6f) * 12.0f * a;
            break;
        case TextEffect::Fade:  // dims and comes back along the text
            pose.alpha *= 0.6f + 0.4f * std::cos(t * kTau * 0.5f - i * 0.5f);
            break;
        case TextEffect::Incr:  // grows and shrinks in a ripple
            pose.scale *= 1.0f + 0.2f * a * std::sin(t * kTau * 0.8f - i * 0.5f);
            break;
        case TextEffect::Pend:  // all characters swing together like one pendulum
            pose.pivot = TextEffectPose::Pivot::Top;
            pose.rotation += std::sin(t * kTau * 0.5f) * 20.0f * a;
            break;
        case TextEffect::Rainb: {
            Color c = Hue(t * 0.4f + i * 0.08f);
            pose.hasColor = true;
            pose.color = c;
            break;
        }
        case TextEffect::Rot:  // turns round continuously
            pose.rotation += -t * 180.0f * a;
            break;
        case TextEffect::Shake: {  // jitters to a new place 20 times a second
            int tick = static_cast<int>(std::floor(seconds * 20.0f * f));
            pose.offset += Vector2(Noise(index, tick, 0), Noise(index, tick, 1)) * unit * 0.06f;
            break;
        }
        case TextEffect::Slide:  // slides sideways in a wave
            pose.offset.x += std::sin(t * kTau * 0.5f - i * 0.4f) * unit * 0.15f;
            break;
        case TextEffect::Swing:  // rocks on its foot
            pose.pivot = TextEffectPose::Pivot::Bottom;
            pose.rotation += std::sin(t * kTau * 0.6f + i * 0.5f) * 15.0f * a;
            break;
        case TextEffect::Wave:  // a wave runs along the text
            pose.offset.y += std::sin(t * kTau * 0.6f - i * 0.5f) * unit * 0.15f;
            break;
        case TextEffect::Wiggle: {  // each character circles its place in its own direction
            float dir = Noise(index, 0, 2) * Mathf::PI;
            float s = std::sin(t * kTau * 1.2f + i);
            pose.offset += Vector2(std::cos(dir), std::sin(dir)) * s * unit * 0.06f;
            break;
        }
    }
}

Vector2 PoseCorner(const TextEffectPose& pose, Vector2 min, Vector2 max, int corner) {
    Vector2 p{corner == 1 || corner == 2 ? max.x : min.x, corner >= 2 ? max.y : min.y};
    Vector2 pivot{(min.x + max.x) * 0.5f, pose.pivot == TextEffectPose::Pivot::Top      ? max.y
                                          : pose.pivot == TextEffectPose::Pivot::Bottom ? min.y
                                                                                        : (min.y + max.y) * 0.5f};
    Vector2 d = (p - pivot) * pose.scale;
    float r = pose.rotation * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return pivot + Vector2(d.x * c - d.y * s, d.x * s + d.y * c) + pose.offset;
}

}  // namespace engine
