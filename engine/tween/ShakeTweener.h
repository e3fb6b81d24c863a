#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <vector>

namespace engine {

// Shakes a vector around where it was: `vibrato` changes of direction over
// the run, each turned up to `randomness` degrees away from straight back,
// scaled per axis by `strength` and, with `fadeOut`, dying away towards the
// end. Axes with no strength stay still. Ends exactly at the start value.
// `snapping` rounds the offsets to whole units.
class ShakeTweener : public Tweener {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    ShakeTweener(Getter getter, Setter setter, float duration, const Vector3& strength, int vibrato,
                 float randomness, bool fadeOut, bool snapping, uint32_t seed);

protected:
    void Startup() override;
    void Apply(float progress, int increments) override;

private:
    Getter _getter;
    Setter _setter;
    Vector3 _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    bool _snapping;
    uint32_t _seed;
    Vector3 _rest{0.0f};
    std::vector<Vector3> _points;  // offsets at each change of direction; first and last are zero
};

}  // namespace engine
