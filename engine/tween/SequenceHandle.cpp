/*
 * Builds a sequence through chained calls on a handle, each returning the same handle. Intervals
 * and callbacks pass straight to the sequence, while tweens go through Add, which makes its
 * checks, takes ownership from the manager and hands it to the sequence. When the handle has no
 * live sequence behind it, each call does nothing.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence* SequenceHandle::sequence() const {
    Tween* t = get();
    return t && t->isSequence() ? static_cast<Sequence*>(t) : nullptr;
}

SequenceHandle& SequenceHandle::Add(Where where, float at, const TweenHandle& handle) {
    Sequence* s = sequence();
    if (!s) return *this;
    Tween* t = handle.get();
    // CanBuild logs its own warning, so a sequence that has started leaves here without a second
    // one.
    if (!s->CanBuild()) return *this;
    const char* why = s->Refusal(t);
    if (!why && t->manager() != s->manager()) why = "the tween belongs to another world";
    if (why) {
        Log::Warning(std::string("Tween: cannot add to a sequence: ") + why);
        return *this;
    }
    // The tween leaves its manager's update list and belongs to the sequence.
    TweenManager* manager = s->manager();
    // The checks come first because Detach takes the tween out of its manager. With no manager, or
    // nothing detached, there is no tween to add.
    std::unique_ptr<Tween> owned = manager ? manager->Detach(*t) : nullptr;
    if (!owned) return *this;
    bool ok = false;
    switch (where) {
        case Where::Append: ok = s->Append(owned); break;
        case Where::Prepend: ok = s->Prepend(owned); break;
        case Where::Join: ok = s->Join(owned); break;
        case Where::Insert: ok = s->Insert(at, owned); break;
    }
    // A failed call leaves the tween in `owned`. Without handing it back, it would be destroyed
    // when `owned` goes out of scope.
    if (!ok && owned) manager->Reattach(std::move(owned));
    return *this;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& t) { return Add(Where::Append, 0.0f, t); }
SequenceHandle& SequenceHandle::Prepend(const TweenHandle& t) { return Add(Where::Prepend, 0.0f, t); }
SequenceHandle& SequenceHandle::Join(const TweenHandle& t) { return Add(Where::Join, 0.0f, t); }
SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& t) { return Add(Where::Insert, at, t); }

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* s = sequence()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (Sequence* s = sequence()) s->PrependInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(TweenCallback callback) {
    if (Sequence* s = sequence()) s->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, TweenCallback callback) {
    if (Sequence* s = sequence()) s->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine
