#pragma once
#include "engine/core/Object.h"
#include "engine/core/RunningOwner.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Sequence;
class TweenManager;

// One running animation, owned by a TweenManager (or, once appended, by a
// Sequence). Game code never holds a Tween: it holds a TweenHandle, which
// reads as dead as soon as the tween is killed.
//
// Timeline: the delay runs once, then `loops` runs of `duration` each.
// Positions below are measured after the delay.
class Tween {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    bool killed() const { return _killed; }
    bool isNested() const { return _parent != nullptr; }
    bool isComplete() const { return _complete; }
    bool isPlaying() const;
    bool isSequence() const { return _isSequence; }
    float duration() const { return _duration; }
    float delay() const { return _delay; }
    int loops() const { return _loops; }
    int completedLoops() const { return _completedLoops; }
    float elapsed() const { return _position; }  // after the delay, all loops
    const std::string& id() const { return _id; }
    TweenManager* manager() const { return _manager; }

    // The whole length in a sequence's timeline: delay plus every loop.
    float FullLength() const;

    // Whether this tween (or, for a sequence, anything nested in it) animates `key`.
    virtual bool HasTarget(const void* key) const;
    // Turns this into a from-tween: jumps at once to the given value (or the
    // current value plus it, when relative) and runs back to where it was.
    // False for kinds that have no meaning backwards (punch, shake, path, sequences).
    virtual bool MakeFrom(bool relative) { (void)relative; return false; }

    // The animated object was destroyed: the tween dies (its onKill still runs,
    // so holders can forget it).
    virtual bool LostTarget() const;
    // The object the callbacks belong to was destroyed: the tween dies without
    // calling anything.
    virtual bool LostOwner() const;

protected:
    Tween();

    // Captures start values the first time the tween starts (after its delay).
    // Speed-based tweens turn their speed into a duration here.
    virtual void Startup() {}
    // Shows the state at `time` into loop `loopIndex` (0 <= time <= duration).
    virtual void Render(int loopIndex, float time) = 0;
    // A new loop begins (after `_completedLoops` was raised).
    virtual void OnNewLoop() {}
    // Shows the start state (rewind, restart, a sequence's loop).
    virtual void ShowStart() { Render(0, 0.0f); }

    // One frame of a top-level tween: delay, start, progress.
    void Advance(float dt);

    // Moves to `to` (after the delay). Forward moves fire the loop and
    // completion callbacks; backward moves (rewinds, yoyo sequences) fire none.
    void Goto(float to, bool fireCallbacks);
    // The delay is over: startup (once) and onStart. False when killed meanwhile.
    bool Begin();
    // Shows the start state and forgets progress (start values are kept).
    void RewindState();
    void Fire(TweenCallback& callback);
    // What the callbacks run as: this tween's owner, else the owner of the
    // innermost sequence around it that has one.
    RunningOwnerScope::Owner CallbackOwner() const;
    bool Interrupted(uint32_t run) const { return _killed || _runId != run; }

    // --- settings (designer-style names live on the handle) ---
    std::string _id;
    float _delay = 0.0f;
    float _duration = 0.0f;
    int _loops = 1;  // -1: for ever
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Unset;
    bool _relative = false;
    bool _speedBased = false;
    bool _ignoreTimeScale = false;
    bool _autoKill = true;
    bool _isSequence = false;
    TweenCallback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;

    // Identity of what is animated (for kill and query by target) and its
    // liveness; the owner is the object whose memory the callbacks touch,
    // and the callbacks run as it (what they make joins its scene).
    const void* _targetKey = nullptr;
    std::shared_ptr<detail::Life> _targetLife;
    std::shared_ptr<detail::Life> _ownerLife;
    RunningOwnerScope::Owner _owner;  // used only while _ownerLife is alive

    // --- state ---
    bool _playing = true;
    bool _delayDone = false;
    bool _initialized = false;  // start values captured
    bool _begun = false;        // onStart fired for this run
    bool _complete = false;
    bool _killed = false;
    float _elapsedDelay = 0.0f;
    float _position = 0.0f;
    int _completedLoops = 0;
    uint32_t _runId = 0;  // changes at every rewind, so a callback that rewinds stops the step in progress

    TweenManager* _manager = nullptr;
    Sequence* _parent = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;

    friend class TweenManager;
    friend class Sequence;
    friend class TweenControl;
    template <class> friend class TweenHandleBase;
};

}  // namespace engine
