/*
 * Plays child tweens and callbacks on one timeline. The building methods take ownership of tweens
 * and lay them out by start time, and they are refused once the sequence has started. During play,
 * Render turns loop time into a timeline position, and RenderAt moves the items from the last
 * position to the new one, in list order going forward and in reverse going back.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sequence::Sequence() {
    _isSequence = true;
    // Set explicitly so that the library's default ease does not bend the timeline.
    _ease = Ease::Linear;
}

Sequence::~Sequence() = default;

bool Sequence::CanBuild() const {
    if (_killed) return false;
    if (_initialized || _begun) {
        Log::Warning("Tween: a sequence cannot change once it has started");
        return false;
    }
    return true;
}

// Returns the reason for a refusal, or null when the tween may be added.
const char* Sequence::Refusal(const Tween* tween) const {
    if (!tween || tween->killed()) return "the tween is no longer alive";
    if (tween == this) return "a sequence cannot hold itself";
    if (tween->isNested()) return "the tween already belongs to a sequence";
    // A from-tween has its values already (it jumped at once) but has not run.
    if (tween->_begun || tween->_complete || tween->_position > 0.0f || tween->_elapsedDelay > 0.0f)
        return "the tween has already started";
    if (tween->_loops < 0) return "a tween that loops for ever has no end in a timeline";
    if (tween->_speedBased) return "a speed-based tween has no known length in a timeline";
    return nullptr;
}

// Callers check the tween first. The length must be read before the move empties the caller's
// pointer, and the timeline grows only if the tween ends later: with duration 3, a tween of length
// 4 at 1 makes it 5.
void Sequence::Adopt(float at, std::unique_ptr<Tween>& tween) {
    tween->_parent = this;
    _duration = std::max(_duration, at + tween->FullLength());
    _items.push_back(Item{at, std::move(tween), nullptr});
}

// Takes the pointer by reference so that a refused tween stays with the caller.
bool Sequence::Insert(float at, std::unique_ptr<Tween>& tween) {
    if (!CanBuild()) return false;
    if (const char* why = Refusal(tween.get())) {
        Log::Warning(std::string("Tween: cannot add to a sequence: ") + why);
        return false;
    }
    at = std::max(at, 0.0f);
    // Join starts at this time, so it pairs with the latest tween placed, whether by Append or by
    // Insert.
    _lastAppendAt = at;
    Adopt(at, tween);
    return true;
}

bool Sequence::Append(std::unique_ptr<Tween>& tween) { return Insert(_duration, tween); }

bool Sequence::Join(std::unique_ptr<Tween>& tween) {
    const float at = _lastAppendAt;
    if (!Insert(at, tween)) return false;
    return true;
}

void Sequence::Shift(float seconds) {
    for (Item& item : _items) item.at += seconds;
    _duration += seconds;
    _lastAppendAt += seconds;
}

bool Sequence::Prepend(std::unique_ptr<Tween>& tween) {
    if (!CanBuild()) return false;
    if (const char* why = Refusal(tween.get())) {
        Log::Warning(std::string("Tween: cannot add to a sequence: ") + why);
        return false;
    }
    // Done before the new item goes in, so that it stays at 0: a tween of length 2 moves items at
    // 0 and 3 to 2 and 5.
    Shift(tween->FullLength());
    tween->_parent = this;
    _items.insert(_items.begin(), Item{0.0f, std::move(tween), nullptr});
    _lastAppendAt = 0.0f;
    return true;
}

// Leaves _lastAppendAt alone, so a following Join still starts with the last tween and not after
// the gap.
bool Sequence::AppendInterval(float seconds) {
    if (!CanBuild()) return false;
    _duration += std::max(seconds, 0.0f);
    return true;
}

bool Sequence::PrependInterval(float seconds) {
    if (!CanBuild()) return false;
    Shift(std::max(seconds, 0.0f));
    return true;
}

bool Sequence::AppendCallback(TweenCallback callback) { return InsertCallback(_duration, std::move(callback)); }

bool Sequence::InsertCallback(float at, TweenCallback callback) {
    if (!CanBuild()) return false;
    at = std::max(at, 0.0f);
    // A callback past the end lengthens the timeline, since otherwise play would not reach it.
    _duration = std::max(_duration, at);
    _items.push_back(Item{at, nullptr, std::move(callback)});
    return true;
}

// A match in one child answers for the whole sequence.
bool Sequence::HasTarget(const void* key) const {
    if (Tween::HasTarget(key)) return true;
    for (const Item& item : _items)
        if (item.tween && item.tween->HasTarget(key)) return true;
    return false;
}

bool Sequence::LostTarget() const {
    // One destroyed target ends the whole timeline: its later steps (and
    // their callbacks) would act on an object that is gone.
    if (Tween::LostTarget()) return true;
    for (const Item& item : _items)
        if (item.tween && item.tween->LostTarget()) return true;
    return false;
}

bool Sequence::LostOwner() const {
    if (Tween::LostOwner()) return true;
    for (const Item& item : _items)
        if (item.tween && item.tween->LostOwner()) return true;
    return false;
}

void Sequence::Render(int loopIndex, float time) {
    // An empty timeline counts as finished, which also avoids dividing by zero.
    const float u = _duration > 0.0f ? time / _duration : 1.0f;
    // Odd Yoyo loops run back: with duration 4 and a linear ease, u 0.25 in loop 1 lands at 3.
    const bool backwards = _loopType == LoopType::Yoyo && (loopIndex & 1) != 0;
    const Ease ease = _ease == Ease::Unset ? Ease::Linear : _ease;
    RenderAt(Eases::Evaluate(ease, backwards ? 1.0f - u : u) * _duration);
}

void Sequence::RenderAt(float tau) {
    const bool forward = tau >= _lastTau;
    // Taken before any callback can run and checked after each item, because a callback may stop
    // or restart this sequence.
    const uint32_t run = _runId;
    if (forward) {
        for (size_t i = 0; i < _items.size(); ++i) {
            RenderItem(_items[i], tau, true);
            if (Interrupted(run)) return;
        }
    } else {
        for (size_t i = _items.size(); i-- > 0;) {
            RenderItem(_items[i], tau, false);
            if (Interrupted(run)) return;
        }
    }
    // Updated last, since RenderItem compares callback times with the previous position.
    _lastTau = tau;
}

void Sequence::RenderItem(Item& item, float tau, bool forward) {
    if (!item.tween) {
        // The window leaves out its start and includes its end, so a step from 1 to 2 fires a
        // callback at 2 and the next step does not. Going back fires none.
        if (forward && _lastTau < item.at && item.at <= tau) Fire(item.callback);
        return;
    }
    Tween& t = *item.tween;
    const float local = tau - item.at;
    // The exact start belongs to the step going forward, but to the time before it going back.
    if (local < t._delay || (local <= t._delay && !forward)) {
        // Before this step: back to its start values (if it ever ran).
        if (t._initialized && (t._begun || t._complete)) t.RewindState();
        return;
    }
    // Showing it again could overwrite a later tween that drives the same value.
    if (forward && t._complete) return;  // finished: leave what it showed alone
    if (!t._begun) {
        if (forward) {
            if (!t.Begin()) return;
        } else {
            // Running back into a step from its end: no start to announce.
            if (!t._initialized) return;
            t._begun = true;
        }
    }
    // At position 5, a step placed at 2 with a delay of 1 is at its own time 2.
    t.Goto(local - t._delay, forward);
}

void Sequence::OnNewLoop() {
    // A Yoyo loop goes on from where the last one ended, so its children are not put back.
    if (_loopType != LoopType::Yoyo) ShowStart();
}

void Sequence::ShowStart() {
    // In reverse, so that of several tweens on one value the earliest in the list restores its
    // start last.
    for (size_t i = _items.size(); i-- > 0;) {
        Tween* t = _items[i].tween.get();
        if (t && t->_initialized) t->RewindState();
    }
    // Lies before any item time, as these are at least 0, so a callback at 0 fires again.
    _lastTau = -1.0f;
}

}  // namespace engine
