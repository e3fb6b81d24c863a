/*
 * Keeps tweens in one vector in creation order, advances them, and holds back the freeing of
 * killed ones while callbacks may be running. Loops that can run callbacks, and CallbackScope,
 * raise `_busy`; a kill marks the tween, releases its slot and sets `_dirty` at once. Whoever
 * brings `_busy` back to zero calls Compact, which erases killed and emptied entries. Such loops
 * go by index up to a count taken at the start, because a callback may append tweens and
 * reallocate the vector.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenControl.h"
#include "engine/tween/TweenSlots.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {
TweenManager* g_current = nullptr;
// A function-local static is built on first use, so a provider can be installed during static
// initialization whatever the order of the source files.
std::function<TweenManager*()>& provider() {
    static std::function<TweenManager*()> p;
    return p;
}
// Tweens made with no world to run them are kept here, never advanced; a new
// game drops them (without callbacks, as a world's end does) rather than
// carrying them and what they hold along.
std::unique_ptr<TweenManager>& Spare() {
    static std::unique_ptr<TweenManager> spare;
    return spare;
}
}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // The world is going: nothing is called back any more.
    for (auto& t : _tweens)
        if (t && !t->_killed) MarkKilled(*t);
    _tweens.clear();
    if (g_current == this) g_current = nullptr;
}

TweenManager& TweenManager::Get() {
    if (g_current) return *g_current;
    if (provider())
        if (TweenManager* m = provider()()) return *m;
    auto& spare = Spare();
    if (!spare) spare = std::make_unique<TweenManager>();
    return *spare;
}

TweenManager* TweenManager::SetCurrent(TweenManager* manager) {
    TweenManager* previous = g_current;
    g_current = manager;
    return previous;
}

void TweenManager::SetProvider(std::function<TweenManager*()> p) { provider() = std::move(p); }

// Must run before a handle is made: a handle copies the slot and generation, and one built earlier
// would hold slot 0 and read as dead for good.
void TweenManager::Register(Tween& tween) {
    tween._manager = this;
    tween._slot = detail::TweenSlots::Acquire(&tween, tween._generation);
}

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
    Tween& t = *tween;
    Register(t);
    _tweens.push_back(std::move(tween));
    return t;
}

std::unique_ptr<Tween> TweenManager::Detach(Tween& tween) {
    for (auto& t : _tweens) {
        if (t.get() == &tween) {
            // The emptied entry stays in place so that indices in a running loop remain valid; a
            // later Compact removes it. A tween not found here gives null.
            _dirty = true;
            return std::move(t);
        }
    }
    return nullptr;
}

void TweenManager::Update(float dt, float unscaledDt) {
    ++_busy;
    // With 10 tweens at the start, one added by a callback lands at index 10 and is first visited
    // next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = _tweens[i].get();
        if (!t || t->_killed) continue;
        // Tested before the target, because a lost owner must silence onKill while a lost target
        // alone still fires it.
        if (t->LostOwner()) {
            Kill(*t, false);
            continue;
        }
        if (t->LostTarget()) {
            Kill(*t, true);
            continue;
        }
        t->Advance(t->_ignoreTimeScale ? unscaledDt : dt);
    }
    --_busy;
    if (_busy == 0 && _dirty) Compact();
}

// Nested tweens are marked too, since their handles have slots of their own. This happens before
// any onKill runs, so those callbacks already see the whole sequence as dead.
void TweenManager::MarkKilled(Tween& tween) {
    tween._killed = true;
    detail::TweenSlots::Release(tween._slot);
    if (tween.isSequence())
        static_cast<Sequence&>(tween).ForEachNested([](Tween& nested) {
            nested._killed = true;
            detail::TweenSlots::Release(nested._slot);
        });
}

// Nested onKill callbacks run before the sequence's own.
void TweenManager::FireKill(Tween& tween) {
    if (tween.isSequence())
        static_cast<Sequence&>(tween).ForEachNested([&](Tween& nested) { nested.Fire(nested._onKill); });
    tween.Fire(tween._onKill);
}

void TweenManager::Kill(Tween& tween, bool fireOnKill) {
    if (tween._killed) return;
    if (tween._parent) return;  // lives and dies with its sequence
    ++_busy;
    MarkKilled(tween);
    _dirty = true;
    // Even when asked to fire, a tween whose owner is gone stays silent.
    if (fireOnKill && !tween.LostOwner()) FireKill(tween);
    --_busy;
    // Outside any busy scope the tween is freed here, so the caller's reference dangles
    // afterwards. Inside Update, `_busy` only drops from 2 to 1 and the memory stays.
    if (_busy == 0) Compact();
}

int TweenManager::KillWhere(const std::function<bool(const Tween&)>& match, bool complete) {
    ++_busy;
    int killed = 0;
    // Index loop: callbacks may add tweens meanwhile (those are not killed).
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = _tweens[i].get();
        if (!t || t->_killed || !match(*t)) continue;
        if (complete) TweenControl::Complete(*t);
        // Completion may have killed the tween by auto-kill; it still counts as killed below.
        if (!t->_killed) Kill(*t, true);
        ++killed;
    }
    --_busy;
    if (_busy == 0) Compact();
    return killed;
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

int TweenManager::KillTarget(const void* key, bool complete) {
    if (!key) return 0;
    return KillWhere([key](const Tween& t) { return t.HasTarget(key); }, complete);
}

int TweenManager::KillId(const std::string& id, bool complete) {
    return KillWhere([&id](const Tween& t) { return t.id() == id; }, complete);
}

// Paused tweens count, but one that has completed and is kept alive does not.
bool TweenManager::IsTweening(const void* key) const {
    if (!key) return false;
    for (const auto& t : _tweens)
        if (t && !t->_killed && !t->_complete && t->HasTarget(key)) return true;
    return false;
}

bool TweenManager::IsTweening(const std::string& id) const {
    for (const auto& t : _tweens)
        if (t && !t->_killed && !t->_complete && t->id() == id) return true;
    return false;
}

int TweenManager::ForTarget(const void* key, const std::function<void(Tween&)>& op) {
    if (!key) return 0;
    // Lets `op` kill the tween it is given, or others, without anything being freed during the
    // loop.
    ++_busy;
    int n = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = _tweens[i].get();
        if (t && !t->_killed && t->HasTarget(key)) {
            op(*t);
            ++n;
        }
    }
    --_busy;
    if (_busy == 0 && _dirty) Compact();
    return n;
}

int TweenManager::ForId(const std::string& id, const std::function<void(Tween&)>& op) {
    ++_busy;
    int n = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = _tweens[i].get();
        if (t && !t->_killed && t->id() == id) {
            op(*t);
            ++n;
        }
    }
    --_busy;
    if (_busy == 0 && _dirty) Compact();
    return n;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    // Both kinds share one vector and one slot table, so the counts are added: 200 and 50 reserve
    // 250. Negative counts become zero.
    const size_t total = static_cast<size_t>(std::max(tweens, 0) + std::max(sequences, 0));
    _tweens.reserve(total);
    detail::TweenSlots::Reserve(total);
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& t : _tweens)
        if (t && !t->_killed) ++n;
    return n;
}

void TweenManager::Compact() {
    if (!_dirty) return;
    _dirty = false;
    // Stable, so creation order survives.
    auto dead = [](const std::unique_ptr<Tween>& t) { return !t || t->_killed; };
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), dead), _tweens.end());
}

}  // namespace engine

// The reset runs the manager's destructor, so its tweens lose their slots without onKill; the next
// Get that needs a spare builds a new one.
ENGINE_RUN_STATE([] { engine::Spare().reset(); })
