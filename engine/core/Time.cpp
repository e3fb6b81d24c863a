/*
 * Gives access to the clock of the current World, looked up anew on each call, so a World must
 * exist.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
Clock& C() { return World::Current().clock(); }
}

float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
// The floor keeps World's fixed-step loop finite: a step of zero would never drain its
// accumulator.
void Time::SetFixedDeltaTime(float s) { C().fixedDeltaTime = s > 0.0001f ? s : 0.0001f; }
float Time::maximumDeltaTime() { return C().maximumDeltaTime; }
float Time::timeScale() { return C().timeScale; }
// Zero pauses game time; a negative scale becomes zero, so game time does not run backwards.
void Time::SetTimeScale(float s) { C().timeScale = s < 0.0f ? 0.0f : s; }
int Time::frameCount() { return C().frameCount; }
double Time::timeAsDouble() { return C().time; }
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtime); }
bool Time::inFixedTimeStep() { return C().inFixedStep; }

}  // namespace engine
