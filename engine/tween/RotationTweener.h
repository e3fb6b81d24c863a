#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

#include <functional>

namespace engine {

// Turns a rotation towards Euler angles (degrees) in one of the rotate modes.
// Works in angles rather than quaternions so that endless incremental loops
// keep turning (a wheel, a fan blade) instead of settling on the same pose.
class RotationTweener : public Tweener {
public:
    using Getter = std::function<Quaternion()>;
    using Setter = std::function<void(const Quaternion&)>;

    RotationTweener(Getter getter, Setter setter, const Vector3& endEuler, float duration, RotateMode mode);

    bool MakeFrom(bool relative) override;

protected:
    void Startup() override;
    void Apply(float progress, int increments) override;

private:
    Vector3 ChangeTowards(const Vector3& from, const Vector3& to) const;

    Getter _getter;
    Setter _setter;
    Vector3 _end;
    RotateMode _mode;
    Quaternion _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _startEuler{0.0f};
    Vector3 _change{0.0f};
    bool _fromApplied = false;
};

}  // namespace engine
