#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/ValueTweener.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The tween library's front door, working on the current world's manager.
//
// Every tween kind is built from a getter and a setter, so any module can
// animate its own properties without this library knowing them:
//   Tweens::To<float>([&] { return group.alpha; }, [&](float a) { group.SetAlpha(a); }, 0.0f, 0.3f)
//       .SetTarget(group);
// Give such a tween the object it animates as target: "kill the tweens of X"
// and "is X tweening" then find it, and it dies quietly if X is destroyed.
// When the callbacks touch another object, name it with SetOwner: they then
// run as it (what they make joins its scene) and die with it.
//
// Further hooks for other modules: specialize TweenValue<T> (TweenValue.h)
// to tween a value type of your own with To<T>; derive from Tweener
// (Tweener.h) for a new kind of motion and hand it to Tweens::Add.
class Tweens {
public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(const T&)>;

    // A value from its current value (read when the tween starts) to `endValue`.
    template <class T>
    static TweenHandle To(Getter<T> getter, Setter<T> setter, const T& endValue, float duration) {
        return Add(std::make_unique<ValueTweener<T>>(std::move(getter), std::move(setter), endValue, duration));
    }
    // A value from `from` to `to`, whatever it holds now (a timer, a pulse).
    // Nothing is written before the tween starts (after its delay).
    template <class T>
    static TweenHandle FromTo(Setter<T> setter, const T& from, const T& to, float duration) {
        auto tween = std::make_unique<ValueTweener<T>>(nullptr, std::move(setter), to, duration);
        tween->FixStart(from);
        return Add(std::move(tween));
    }

    // The alpha of a colour property, keeping its red, green and blue (a
    // material, an image, a label).
    static TweenHandle Fade(Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration) {
        return To<float>([getter] { return getter ? getter().a : 0.0f; },
                         [getter, setter](const float& a) {
                             if (!getter || !setter) return;
                             Color c = getter();
                             c.a = a;
                             setter(c);
                         },
                         endAlpha, duration);
    }

    // Rotation to Euler angles (degrees) in a rotate mode.
    static TweenHandle Rotate(Getter<Quaternion> getter, Setter<Quaternion> setter, const Vector3& endEuler,
                              float duration, RotateMode mode = RotateMode::Shortest);
    // Kicks the vector and springs back (`vibrato` oscillations, `elasticity` 0..1).
    static TweenHandle Punch(Getter<Vector3> getter, Setter<Vector3> setter, const Vector3& punch, float duration,
                             int vibrato = 10, float elasticity = 1.0f);
    // Punch of a rotation, by Euler angles.
    static TweenHandle PunchRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, const Vector3& punch,
                                     float duration, int vibrato = 10, float elasticity = 1.0f);
    static TweenHandle Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                             const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
                             bool fadeOut = true, bool snapping = false);
    // Shake of a rotation, strength in degrees per axis.
    static TweenHandle ShakeRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, float duration,
                                     const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
                                     bool fadeOut = true);
    // Along a path from the current position through `waypoints`; `orient`
    // receives the look-ahead rotation when the options ask for one.
    static TweenHandle Path(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> waypoints,
                            float duration, const PathOptions& options = {},
                            std::function<void(const Quaternion&)> orient = nullptr);

    static SequenceHandle NewSequence();
    // `callback` after `seconds` of game time (or of real time).
    static TweenHandle DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale = false);

    // Kill without completing (unless asked); they return how many were killed.
    static int KillAll(bool complete = false);
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const void* targetKey, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    // A string literal is an id (not an address).
    static int Kill(const char* id, bool complete = false) { return Kill(std::string(id ? id : ""), complete); }
    template <class T>
    static int Kill(const Ref<T>& target, bool complete = false) {
        return target ? Kill(static_cast<const Object&>(*target), complete) : 0;
    }
    // Any live tween on the target (or with the id) that has not finished.
    static bool IsTweening(const Object& target);
    static bool IsTweening(const void* targetKey);
    static bool IsTweening(const std::string& id);
    static bool IsTweening(const char* id) { return IsTweening(std::string(id ? id : "")); }
    template <class T>
    static bool IsTweening(const Ref<T>& target) {
        return target && IsTweening(static_cast<const Object&>(*target));
    }
    static int Pause(const Object& target);
    static int Play(const Object& target);
    static int Complete(const Object& target);

    static void SetCapacity(int tweens, int sequences);
    static int ActiveCount();

    // The ease of every tween that names none.
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

    static TweenHandle Add(std::unique_ptr<Tween> tween);
};

}  // namespace engine
