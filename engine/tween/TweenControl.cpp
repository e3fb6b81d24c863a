/*
 * Applies the changes a handle asks of a tween, after checking that the tween can still take them.
 * Setters write fields that later steps read, and refuse or skip the change when it would come too
 * late. Controls that can run user code first call Reap, then hold a CallbackScope, then move the
 * tween, so a callback that kills it cannot free it while the control is still using it.
 */
#include "engine/tween/TweenControl.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <cmath>

namespace engine {

// Guards the settings that alter a tween's length: delay, loops and speed. A killed tween is
// refused silently, a nested one with a warning.
bool TweenControl::Editable(const Tween& t, const char* what) {
    if (t._killed) return false;
    if (t._parent) {
        // The sequence has already laid out its timeline around this tween.
        Log::Warning(std::string("Tween: cannot change the ") + what + " of a tween inside a sequence");
        return false;
    }
    return true;
}

void TweenControl::SetDelay(Tween& t, float seconds) {
    if (!Editable(t, "delay")) return;
    t._delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void TweenControl::SetEase(Tween& t, Ease ease) {
    if (!t._killed) t._ease = ease;
}

void TweenControl::SetLoops(Tween& t, int loops, LoopType type) {
    if (!Editable(t, "loops")) return;
    // Folds every negative count into -1 and zero into one run: -5 becomes -1, 0 becomes 1, 3
    // stays 3.
    t._loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t._loopType = type;
}

void TweenControl::SetRelative(Tween& t, bool relative) {
    if (t._killed) return;
    if (t._initialized) {
        Log::Warning("Tween: relative must be set before the tween starts");
        return;
    }
    t._relative = relative;
}

void TweenControl::SetSpeedBased(Tween& t, bool speedBased) {
    if (!Editable(t, "speed")) return;
    // Startup has already turned the speed into a duration by then, so a late change of the flag
    // would no longer match `_duration`.
    if (t._initialized) {
        Log::Warning("Tween: speed-based must be set before the tween starts");
        return;
    }
    t._speedBased = speedBased;
}

void TweenControl::SetId(Tween& t, std::string id) {
    if (!t._killed) t._id = std::move(id);
}

void TweenControl::SetTarget(Tween& t, const void* key, std::shared_ptr<detail::Life> life) {
    if (t._killed) return;
    // Key and life are replaced together, so a plain key passed with a null life also drops the
    // liveness of an earlier target.
    t._targetKey = key;
    t._targetLife = std::move(life);
}

void TweenControl::SetOwner(Tween& t, const Object& owner) {
    if (t._killed) return;
    t._ownerLife = owner.life();
    t._owner = RunningOwnerScope::OwnerOf(&owner);
}

void TweenControl::SetIgnoreTimeScale(Tween& t, bool ignore) {
    if (!t._killed) t._ignoreTimeScale = ignore;
}

void TweenControl::SetAutoKill(Tween& t, bool autoKill) {
    if (!t._killed) t._autoKill = autoKill;
}

void TweenControl::SetCallback(Tween& t, Callback which, TweenCallback callback) {
    if (t._killed) return;
    switch (which) {
        case Callback::Start: t._onStart = std::move(callback); break;
        case Callback::Update: t._onUpdate = std::move(callback); break;
        case Callback::StepComplete: t._onStepComplete = std::move(callback); break;
        case Callback::Complete: t._onComplete = std::move(callback); break;
        case Callback::Kill: t._onKill = std::move(callback); break;
    }
}

// Works once per tween: it sets `_initialized`, so a second From, or a later SetRelative or
// SetSpeedBased, is refused with a warning. Passing false leaves an earlier relative setting as it
// was.
void TweenControl::From(Tween& t, bool relative) {
    if (t._killed) return;
    if (t._initialized || t._isSequence) {
        Log::Warning("Tween: From needs a tween that has not started");
        return;
    }
    if (!t.MakeFrom(relative)) {
        Log::Warning("Tween: this kind of tween cannot run from a value");
        return;
    }
    if (relative) t._relative = true;
    t._initialized = true;
    // Speed and start values are settled now; Startup only resolves the speed.
    t.Startup();
}

void TweenControl::Play(Tween& t) {
    if (t._killed || t._parent) return;
    t._playing = true;
}

void TweenControl::Pause(Tween& t) {
    if (t._killed || t._parent) return;
    t._playing = false;
}

void TweenControl::TogglePause(Tween& t) {
    if (t._killed || t._parent) return;
    t._playing = !t._playing;
}

bool TweenControl::Reap(Tween& t) {
    if (t._killed) return true;
    const bool lostOwner = t.LostOwner();
    if (!lostOwner && !t.LostTarget()) return false;
    // With no other scope open, this frees the tween before returning, so callers must leave at
    // once when Reap returns true.
    if (t._manager) t._manager->Kill(t, !lostOwner);
    return true;
}

void TweenControl::Rewind(Tween& t) {
    if (t._killed || t._parent || Reap(t)) return;
    TweenManager::CallbackScope scope(t._manager);
    // Showing the start state writes to the animated object, which is why Reap has to come first.
    t.RewindState();
    t._playing = false;
}

void TweenControl::Restart(Tween& t) {
    if (t._killed || t._parent || Reap(t)) return;
    TweenManager::CallbackScope scope(t._manager);
    t.RewindState();
    t._playing = true;
}

void TweenControl::Complete(Tween& t) {
    if (t._killed || t._parent || t._complete || t._loops < 0 || Reap(t)) return;
    TweenManager::CallbackScope scope(t._manager);
    const uint32_t run = t._runId;
    t._delayDone = true;
    t._elapsedDelay = t._delay;
    if (!t._begun && !t.Begin()) return;
    // onStart may have rewound or restarted the tween; the changed run id then cancels the jump to
    // the end.
    if (t.Interrupted(run)) return;
    // The target position covers all loops: 3 loops of 0.5 s go to 1.5. Endless tweens were turned
    // away above, as -1 would give a negative position.
    t.Goto(t._duration * static_cast<float>(t._loops), true);
}

void TweenControl::Kill(Tween& t, bool complete) {
    if (t._killed || t._parent || Reap(t)) return;
    TweenManager::CallbackScope scope(t._manager);
    if (complete) Complete(t);
    // Completing may already have killed the tween through auto-kill; the scope keeps its memory
    // readable for this test. An endless tween skips completion and is simply killed here.
    if (!t._killed && t._manager) t._manager->Kill(t, true);
}

}  // namespace engine
