#pragma once
#include <cstdint>

namespace engine {

// The clock of the current World. deltaTime is the frame time times
// timeScale; the unscaled values ignore the scale.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static double timeAsDouble();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    // True while the physics step runs: deltaTime reads fixedDeltaTime then.
    static bool inFixedTimeStep();
};

// Per-world clock state; read through Time.
struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    int frameCount = 0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    float fixedAccumulator = 0.0f;
    bool inFixedStep = false;
};

}  // namespace engine
