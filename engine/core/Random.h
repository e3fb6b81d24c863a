#pragma once
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

// Seedable random numbers of the game (a PCG32 stream). Every new world
// starts them from kNewGameSeed; the app then seeds them from --seed or the
// clock.
class Random {
public:
    static constexpr uint64_t kNewGameSeed = 12345;

    static void InitState(uint64_t seed);
    static float value();                        // [0, 1]
    static float Range(float min, float max);    // both ends included
    static int Range(int min, int max);          // max excluded; min when max <= min
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static uint32_t NextUInt();
};

}  // namespace engine
