#pragma once
#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence;

// A handle to a sequence, with the building operations. A tween added to a
// sequence is then run by it: its own handle stays valid for queries and
// callbacks, but play controls go to the sequence.
class SequenceHandle : public TweenHandleBase<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Tween* t) : TweenHandleBase(t) {}

    // After everything so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // Before everything (the rest moves later).
    SequenceHandle& Prepend(const TweenHandle& tween);
    // Together with the last appended, inserted or prepended tween.
    SequenceHandle& Join(const TweenHandle& tween);
    // At a time from the sequence's start.
    SequenceHandle& Insert(float at, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(TweenCallback callback);
    SequenceHandle& InsertCallback(float at, TweenCallback callback);

private:
    Sequence* sequence() const;
    enum class Where { Append, Prepend, Join, Insert };
    SequenceHandle& Add(Where where, float at, const TweenHandle& tween);
};

}  // namespace engine
