#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenControl.h"
#include "engine/tween/TweenSlots.h"

#include <string>

namespace engine {

// A weak, copyable handle to a tween. Safe to keep after the tween died
// (killed, completed with auto-kill, target destroyed): it then reads as
// inactive and every operation does nothing. Setters chain:
//   _tween = Tweens::To(getter, setter, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete(...);
template <class Derived>
class TweenHandleBase {
public:
    TweenHandleBase() = default;

    Tween* get() const { return _slot ? detail::TweenSlots::Resolve(_slot, _generation) : nullptr; }
    bool IsActive() const { return get() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const { Tween* t = get(); return t && t->isPlaying(); }
    bool IsComplete() const { Tween* t = get(); return t && t->isComplete(); }
    float Duration() const { Tween* t = get(); return t ? t->duration() : 0.0f; }
    float Elapsed() const { Tween* t = get(); return t ? t->elapsed() : 0.0f; }
    int CompletedLoops() const { Tween* t = get(); return t ? t->completedLoops() : 0; }
    // In a routine, `co_await handle;` waits until the tween has completed or
    // died (killed, or its target destroyed). A dead handle does not wait.
    WaitSpec ToSpec() const { return WaitForCompletion().ToSpec(); }
    WaitUntil WaitForCompletion() const {
        const uint32_t slot = _slot, generation = _generation;
        return WaitUntil([slot, generation] {
            Tween* t = slot ? detail::TweenSlots::Resolve(slot, generation) : nullptr;
            return !t || t->isComplete();
        });
    }
    // Forgets the tween (does not kill it).
    void Reset() { _slot = 0; _generation = 0; }
    template <class D>
    bool operator==(const TweenHandleBase<D>& o) const { return get() == o.get(); }

    Derived& SetDelay(float seconds) { return Do([&](Tween& t) { TweenControl::SetDelay(t, seconds); }); }
    Derived& SetEase(Ease ease) { return Do([&](Tween& t) { TweenControl::SetEase(t, ease); }); }
    // -1 loops for ever; `type` says how each repetition runs.
    Derived& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](Tween& t) { TweenControl::SetLoops(t, loops, type); });
    }
    // The end value is an offset from the start value.
    Derived& SetRelative(bool relative = true) { return Do([&](Tween& t) { TweenControl::SetRelative(t, relative); }); }
    // The duration given at creation is a speed (units per second).
    Derived& SetSpeedBased(bool speedBased = true) {
        return Do([&](Tween& t) { TweenControl::SetSpeedBased(t, speedBased); });
    }
    Derived& SetId(std::string id) { return Do([&](Tween& t) { TweenControl::SetId(t, std::move(id)); }); }
    // What the tween animates: kill and query by this object; its destruction kills the tween.
    Derived& SetTarget(const Object& target) {
        return Do([&](Tween& t) { TweenControl::SetTarget(t, &target, target.life()); });
    }
    // A target that is not an engine object (no liveness; kill and query only).
    Derived& SetTargetKey(const void* key) { return Do([&](Tween& t) { TweenControl::SetTarget(t, key, nullptr); }); }
    // The object the callbacks touch: they run as it (what they make joins its
    // scene), and once it is destroyed the tween dies without calling back.
    Derived& SetOwner(const Object& owner) { return Do([&](Tween& t) { TweenControl::SetOwner(t, owner); }); }
    // Runs on real time, unaffected by the game's time scale.
    Derived& SetIgnoreTimeScale(bool ignore = true) {
        return Do([&](Tween& t) { TweenControl::SetIgnoreTimeScale(t, ignore); });
    }
    // Off: the tween stays alive when it completes, ready to be rewound or restarted.
    Derived& SetAutoKill(bool autoKill = true) { return Do([&](Tween& t) { TweenControl::SetAutoKill(t, autoKill); }); }

    Derived& OnStart(TweenCallback f) { return Callback(TweenControl::Callback::Start, std::move(f)); }
    Derived& OnUpdate(TweenCallback f) { return Callback(TweenControl::Callback::Update, std::move(f)); }
    Derived& OnStepComplete(TweenCallback f) { return Callback(TweenControl::Callback::StepComplete, std::move(f)); }
    Derived& OnComplete(TweenCallback f) { return Callback(TweenControl::Callback::Complete, std::move(f)); }
    Derived& OnKill(TweenCallback f) { return Callback(TweenControl::Callback::Kill, std::move(f)); }

    void Play() const { if (Tween* t = get()) TweenControl::Play(*t); }
    void Pause() const { if (Tween* t = get()) TweenControl::Pause(*t); }
    void TogglePause() const { if (Tween* t = get()) TweenControl::TogglePause(*t); }
    void Rewind() const { if (Tween* t = get()) TweenControl::Rewind(*t); }
    void Restart() const { if (Tween* t = get()) TweenControl::Restart(*t); }
    void Complete() const { if (Tween* t = get()) TweenControl::Complete(*t); }
    // Ends the tween; without `complete` no completion callback runs (onKill does).
    void Kill(bool complete = false) const { if (Tween* t = get()) TweenControl::Kill(*t, complete); }

protected:
    explicit TweenHandleBase(Tween* t) {
        if (t) { _slot = t->_slot; _generation = t->_generation; }
    }
    template <class F>
    Derived& Do(F&& f) {
        if (Tween* t = get()) f(*t);
        return static_cast<Derived&>(*this);
    }
    Derived& Callback(TweenControl::Callback which, TweenCallback f) {
        return Do([&](Tween& t) { TweenControl::SetCallback(t, which, std::move(f)); });
    }

    uint32_t _slot = 0;
    uint32_t _generation = 0;

    template <class> friend class TweenHandleBase;
};

class TweenHandle : public TweenHandleBase<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween* t) : TweenHandleBase(t) {}
    template <class D>
    TweenHandle(const TweenHandleBase<D>& other) : TweenHandleBase(other.get()) {}

    // Jumps to the given value now and runs back to the current one.
    TweenHandle& From(bool relative = false) { return Do([&](Tween& t) { TweenControl::From(t, relative); }); }
};

}  // namespace engine
