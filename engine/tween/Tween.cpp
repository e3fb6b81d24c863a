/*
 * Runs one tween through its delay, start, loops and completion. Advance uses up the delay, calls
 * Begin once per run and then Goto, which turns a position on the whole timeline into a loop index
 * and a time within it for Render. Callbacks can kill or rewind the tween while it is being
 * stepped, so Begin and Goto note `_runId` on entry and stop as soon as Interrupted reports a
 * change.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

namespace engine {
namespace {
// A tiny duration with endless loops and a long frame would otherwise spin
// here for a very long time; the skipped loops still count.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

Tween::Tween() = default;
Tween::~Tween() = default;

// A nested tween answers for its outermost parent, even when its own part is over.
bool Tween::isPlaying() const {
    if (_killed) return false;
    if (_parent) return _parent->isPlaying();
    return _playing && !_complete;
}

// A delay of 1 and three loops of 2 seconds give 7; the delay counts once, not per loop.
float Tween::FullLength() const {
    if (_loops < 0) return INFINITY;
    return _delay + _duration * static_cast<float>(std::max(_loops, 1));
}

// A dead target never matches, as a new object may have taken its address.
bool Tween::HasTarget(const void* key) const {
    return key != nullptr && _targetKey == key && !(_targetLife && !_targetLife->alive);
}

bool Tween::LostTarget() const { return _targetLife && !_targetLife->alive; }

bool Tween::LostOwner() const { return _ownerLife && !_ownerLife->alive; }

// The nearest tween with an owner decides. If that owner is dead the result is empty, and the
// search does not go on to the parents.
RunningOwnerScope::Owner Tween::CallbackOwner() const {
    for (const Tween* t = this; t; t = t->_parent)
        if (t->_ownerLife) return t->_ownerLife->alive ? t->_owner : RunningOwnerScope::Owner();
    return {};
}

void Tween::Fire(TweenCallback& callback) {
    if (!callback) return;
    RunningOwnerScope as(CallbackOwner());
    // Moved out while it runs: the callback may replace itself (or kill and
    // rebuild its tween) without destroying the function being executed.
    TweenCallback running = std::move(callback);
    try {
        running();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween callback failed: ") + e.what());
    } catch (...) {
        Log::Error("Tween callback failed");
    }
    if (!callback) callback = std::move(running);
}

void Tween::Advance(float dt) {
    if (!_playing || _complete) return;
    if (!_delayDone) {
        _elapsedDelay += dt;
        if (_elapsedDelay < _delay) return;
        // Time beyond the delay is kept: with a delay of 1, going from 0.9 by 0.3 starts the tween
        // 0.2 in.
        dt = _elapsedDelay - _delay;
        _elapsedDelay = _delay;
        _delayDone = true;
    }
    if (!_begun && !Begin()) return;
    Goto(_position + dt, true);
}

bool Tween::Begin() {
    const uint32_t run = _runId;
    if (!_initialized) {
        _initialized = true;
        Startup();
    }
    // Checked after Startup, which can still change the duration.
    if (!std::isfinite(_duration) || _duration < 0.0f) {
        // A broken length (a speed-based move to nowhere, bad data) ends at once.
        Log::Warning("Tween: a duration that is negative or not a number ends at once");
        _duration = 0.0f;
    }
    if (_loops < 0 && _duration <= 0.0f) {
        Log::Warning("Tween: endless loops of zero duration run once");
        _loops = 1;
    }
    _begun = true;
    Fire(_onStart);
    return !Interrupted(run);
}

// `_initialized` is kept, so a replay does not call Startup again. The new run id stops a step
// that is still in progress.
void Tween::RewindState() {
    ++_runId;
    _delayDone = false;
    _elapsedDelay = 0.0f;
    _begun = false;
    _complete = false;
    _completedLoops = 0;
    _position = 0.0f;
    if (_initialized) ShowStart();
}

void Tween::Goto(float to, bool fireCallbacks) {
    const bool finite = _loops >= 0;
    const int loops = finite ? std::max(_loops, 1) : -1;
    const float full = finite ? _duration * static_cast<float>(loops) : INFINITY;
    if (to > full) to = full;
    if (to < 0.0f) to = 0.0f;

    int targetLoop;
    if (_duration <= 0.0f) {
        targetLoop = finite ? loops : _completedLoops + 1;
    } else {
        // With three loops of 2 seconds, 5 gives loop 2 at time 1, and 6 gives 3, meaning
        // finished. The cap keeps the cast to int in range.
        const double q = std::floor(static_cast<double>(to) / _duration);
        targetLoop = q > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(q);
        if (finite && targetLoop > loops) targetLoop = loops;
    }

    if (to < _position || targetLoop < _completedLoops) {
        // Backwards (a yoyo sequence running its children back): no callbacks.
        _complete = false;
        _completedLoops = finite ? std::min(targetLoop, loops - 1) : targetLoop;
        _position = to;
        Render(_completedLoops, to - static_cast<float>(_completedLoops) * _duration);
        return;
    }

    const uint32_t run = _runId;
    if (targetLoop - _completedLoops > kMaxLoopsPerStep) _completedLoops = targetLoop - kMaxLoopsPerStep;
    while (_completedLoops < targetLoop) {
        // Each loop is shown at its very end before the next begins, so a long frame skips no end
        // state.
        Render(_completedLoops, _duration);
        if (Interrupted(run)) return;  // a nested step's callback ended or rewound this one
        ++_completedLoops;
        if (finite && _completedLoops >= loops) break;
        OnNewLoop();
        if (fireCallbacks) {
            Fire(_onStepComplete);
            if (Interrupted(run)) return;
        }
    }
    _position = to;
    // When done, the loop above has already shown the final state; another Render would use a loop
    // index past the last.
    const bool done = finite && _completedLoops >= loops;
    if (!done) {
        Render(_completedLoops, to - static_cast<float>(_completedLoops) * _duration);
        if (Interrupted(run)) return;
    }
    if (fireCallbacks) {
        Fire(_onUpdate);
        if (Interrupted(run)) return;
    }
    if (done && !_complete) {
        // Set before the callbacks, so they already see the tween as finished.
        _complete = true;
        if (fireCallbacks) {
            Fire(_onStepComplete);
            if (Interrupted(run)) return;
            Fire(_onComplete);
            if (Interrupted(run)) return;
        }
        // A nested tween is left alone, because its sequence owns it and may play it again.
        if (!_parent && _autoKill && _manager) _manager->Kill(*this, true);
    }
}

}  // namespace engine
