#pragma once
#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweener.h"

#include <functional>

namespace engine {

// Tweens anything that has a getter and a setter: the generic hook every
// module uses for its own properties (a material colour, a group's alpha, an
// image's fill, a volume). The start value is read when the tween first
// starts, after its delay.
template <class T>
class ValueTweener : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTweener(Getter getter, Setter setter, const T& endValue, float duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(endValue) {
        _duration = duration;
    }

    bool MakeFrom(bool relative) override {
        if (!_getter || !_setter) return false;
        const T current = _getter();
        const T from = (relative || _relative) ? TweenValue<T>::Add(current, _end) : _end;
        _start = from;
        _change = TweenValue<T>::Change(from, current);
        _fromApplied = true;
        _setter(from);
        return true;
    }

    // Starts from `from` instead of the value at the start.
    void FixStart(const T& from) {
        _start = from;
        _change = TweenValue<T>::Change(from, _end);
        _fromApplied = true;
    }

protected:
    void Startup() override {
        if (!_fromApplied) {
            _start = _getter ? _getter() : T{};
            _change = _relative ? _end : TweenValue<T>::Change(_start, _end);
        }
        ResolveSpeed(TweenValue<T>::Size(_change));
    }

    void Apply(float progress, int increments) override {
        if (_setter) _setter(TweenValue<T>::At(_start, _change, progress + static_cast<float>(increments)));
    }

private:
    Getter _getter;
    Setter _setter;
    T _end{};
    T _start{};
    T _change{};
    bool _fromApplied = false;
};

}  // namespace engine
