#pragma once
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

// A timeline of tweens, intervals and callbacks that plays as one tween.
// Nested tweens are owned by the sequence and start (capturing their start
// values and firing onStart) when the timeline reaches them; their onComplete
// fires when the timeline passes their end. Building is only possible before
// the sequence starts.
class Sequence : public Tween {
public:
    Sequence();
    ~Sequence() override;

    // All return false (with a warning) and leave the tween where it was when
    // it cannot join: the sequence already started, or the tween is nested,
    // running, or loops for ever.
    bool Append(std::unique_ptr<Tween>& tween);
    bool Prepend(std::unique_ptr<Tween>& tween);
    bool Join(std::unique_ptr<Tween>& tween);
    bool Insert(float at, std::unique_ptr<Tween>& tween);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);
    bool AppendCallback(TweenCallback callback);
    bool InsertCallback(float at, TweenCallback callback);

    // False (with a warning) once the sequence has started.
    bool CanBuild() const;
    // Why a tween cannot join, or nullptr when it can.
    const char* Refusal(const Tween* tween) const;

    bool HasTarget(const void* key) const override;
    bool LostTarget() const override;
    bool LostOwner() const override;

    template <class F>
    void ForEachNested(F&& f) {
        for (Item& item : _items)
            if (item.tween) {
                f(*item.tween);
                if (item.tween->isSequence()) static_cast<Sequence&>(*item.tween).ForEachNested(f);
            }
    }

protected:
    void Render(int loopIndex, float time) override;
    void OnNewLoop() override;
    void ShowStart() override;

private:
    struct Item {
        float at = 0.0f;
        std::unique_ptr<Tween> tween;  // or, when empty, a callback
        TweenCallback callback;
    };

    void Adopt(float at, std::unique_ptr<Tween>& tween);
    void Shift(float seconds);
    void RenderAt(float tau);
    void RenderItem(Item& item, float tau, bool forward);

    std::vector<Item> _items;
    float _lastAppendAt = 0.0f;
    float _lastTau = -1.0f;  // below 0: nothing shown yet in this run
};

}  // namespace engine
