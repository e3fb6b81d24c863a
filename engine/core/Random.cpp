/*
 * Every result comes from one shared generator, so the seed and the order of calls together fix
 * the whole sequence. Floats scale NextUInt, and the point functions build on Range, so an extra
 * call anywhere shifts all later results.
 */
#include "engine/core/Random.h"

#include "engine/core/RunState.h"

#include <cmath>

namespace engine {
namespace {

struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        // The mask matters when rot is 0: (32 - 0) & 31 gives 0, while shifting by 32 would be
        // undefined.
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
};

Pcg32& Rng() {
    static Pcg32 rng;
    return rng;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Rng().state = 0;
    // The increment must be odd for the full period; seed 5 gives 11.
    Rng().inc = (seed << 1u) | 1u;
    Rng().Next();
    Rng().state += seed;
    Rng().Next();
}

uint32_t Random::NextUInt() { return Rng().Next(); }

float Random::value() {
    // 24 bits over [0, 2^24 - 1] so that 1 is reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because the difference can overflow an int: -2000000000 to 2000000000 spans
    // 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

Vector3 Random::insideUnitSphere() {
    // Points outside the sphere are drawn again, so the number of values used varies per call.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float len = glm::length(p);
        // Rejects points too near the centre to give a reliable direction when divided by their
        // length.
        if (len > 1e-4f) return p / len;
    }
}

Quaternion Random::rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::normalize(Quaternion(a * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace engine

ENGINE_RUN_STATE([] { engine::Random::InitState(engine::Random::kNewGameSeed); })
