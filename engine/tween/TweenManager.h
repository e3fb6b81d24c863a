#pragma once
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Owns every tween of a world and advances them, in creation order, once a
// frame. Kills are deferred frees: a killed tween reads as dead through its
// handles at once, and its memory goes when no callback can still be running
// (so a callback may kill its own tween, its target's tweens, or everything).
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager the Tweens shortcuts use: the one installed with SetCurrent,
    // else the one the provider gives (the current world's), else a spare one
    // that nothing advances.
    static TweenManager& Get();
    // Returns the previous one, so a scope can restore it.
    static TweenManager* SetCurrent(TweenManager* manager);
    static void SetProvider(std::function<TweenManager*()> provider);

    // One frame: each tween advances by `dt`, or by `unscaledDt` when it
    // ignores the time scale. Tweens created during this call wait for the next.
    void Update(float dt, float unscaledDt);

    // Takes ownership; the tween starts playing at the next update.
    Tween& Add(std::unique_ptr<Tween> tween);
    // Hands a top-level tween over to a sequence (it leaves the update list).
    std::unique_ptr<Tween> Detach(Tween& tween);
    // Takes back a detached tween (its handles stay valid).
    void Reattach(std::unique_ptr<Tween> tween) { _tweens.push_back(std::move(tween)); }

    // Ends a tween without completing it. Nested tweens die with their sequence.
    void Kill(Tween& tween, bool fireOnKill = true);
    // Kills (optionally completing first) and returns the number killed:
    // top-level tweens, sequences and delayed calls, playing, paused or
    // finished-but-kept alike.
    int KillAll(bool complete = false);
    int KillTarget(const void* key, bool complete = false);
    int KillId(const std::string& id, bool complete = false);
    bool IsTweening(const void* key) const;
    bool IsTweening(const std::string& id) const;

    // Runs `op` on every live top-level tween that matches (target or id).
    int ForTarget(const void* key, const std::function<void(Tween&)>& op);
    int ForId(const std::string& id, const std::function<void(Tween&)>& op);

    // Room for this many tweens and sequences without growing during play.
    void SetCapacity(int tweens, int sequences);
    // Live top-level tweens (sequences count once).
    int ActiveCount() const;
    // Held while code outside the update may run tween callbacks (a handle's
    // Complete, say): frees wait until the outermost scope ends.
    class CallbackScope {
    public:
        explicit CallbackScope(TweenManager* m) : _m(m) { if (_m) ++_m->_busy; }
        ~CallbackScope() { if (_m && --_m->_busy == 0 && _m->_dirty) _m->Compact(); }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;
    private:
        TweenManager* _m;
    };

    // Seeds for shakes, so runs are repeatable.
    uint32_t NextSeed() { return _seed = _seed * 1664525u + 1013904223u; }

private:
    void Register(Tween& tween);
    void MarkKilled(Tween& tween);
    void FireKill(Tween& tween);
    void Compact();
    int KillWhere(const std::function<bool(const Tween&)>& match, bool complete);

    std::vector<std::unique_ptr<Tween>> _tweens;  // creation order; null once detached
    int _busy = 0;  // > 0 while callbacks may be on the stack
    bool _dirty = false;
    uint32_t _seed = 12345u;
};

}  // namespace engine
