#pragma once
#include "engine/tween/Tween.h"

#include <string>

namespace engine {

class Object;

// The operations behind handles: settings with their checks, and play
// controls. Every operation on a killed tween does nothing.
class TweenControl {
public:
    static void SetDelay(Tween& t, float seconds);
    static void SetEase(Tween& t, Ease ease);
    static void SetLoops(Tween& t, int loops, LoopType type);
    static void SetRelative(Tween& t, bool relative);
    static void SetSpeedBased(Tween& t, bool speedBased);
    static void SetId(Tween& t, std::string id);
    static void SetTarget(Tween& t, const void* key, std::shared_ptr<detail::Life> life);
    static void SetOwner(Tween& t, const Object& owner);
    static void SetIgnoreTimeScale(Tween& t, bool ignore);
    static void SetAutoKill(Tween& t, bool autoKill);
    enum class Callback { Start, Update, StepComplete, Complete, Kill };
    static void SetCallback(Tween& t, Callback which, TweenCallback callback);
    static void From(Tween& t, bool relative);

    static void Play(Tween& t);
    static void Pause(Tween& t);
    static void TogglePause(Tween& t);
    // Back to the start values, delay included, and paused.
    static void Rewind(Tween& t);
    // Back to the start, delay included, and playing.
    static void Restart(Tween& t);
    // Jumps to the end, firing the callbacks on the way (not for endless loops).
    static void Complete(Tween& t);
    static void Kill(Tween& t, bool complete);

    // A tween whose target or owner was destroyed is killed here (as the
    // update would), so no control reaches a freed object. True when it was.
    static bool Reap(Tween& t);

private:
    static bool Editable(const Tween& t, const char* what);
};

}  // namespace engine
