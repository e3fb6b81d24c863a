#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

#include <functional>

namespace engine {

// Kicks a vector by `punch` and lets it spring back to where it was:
// `vibrato` oscillations that die away over the run; `elasticity` (0..1) is how
// far the swing goes past the rest value (0: never past it). Ends exactly at
// the value it started from.
class PunchTweener : public Tweener {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    PunchTweener(Getter getter, Setter setter, const Vector3& punch, float duration, int vibrato,
                 float elasticity);

    // The offset from the rest value at fraction `u` of the run.
    static Vector3 Offset(const Vector3& punch, int vibrato, float elasticity, float u);

protected:
    void Startup() override;
    void Apply(float progress, int increments) override;

private:
    Getter _getter;
    Setter _setter;
    Vector3 _punch;
    int _vibrato;
    float _elasticity;
    Vector3 _rest{0.0f};
};

}  // namespace engine
