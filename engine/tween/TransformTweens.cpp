/*
 * Turns transform operations into generic tweens by wrapping a transform property in a getter and
 * a setter. The public methods choose the property, its space and the kind of tween; the helpers
 * above them build the functions and pass the result through On, which makes the transform the
 * target. Nothing is read from the transform here, since the getters run later. The functions keep
 * only a raw pointer, so a tween built without On would lose the link that protects it from a
 * destroyed transform.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// The getters and setters hold the transform's address: the tween checks the
// transform is alive (it is the target) before every step.
TweenHandle On(Transform& t, TweenHandle h) { return h.SetTarget(t); }

// Drives all three components at once through a pair of member functions. Each step writes the
// whole vector, so it overwrites what a single-axis tween of the same property wrote just before
// it.
TweenHandle Vector(Transform& t, Vector3 (Transform::*get)() const, void (Transform::*set)(const Vector3&),
                   const Vector3& end, float duration) {
    Transform* p = &t;
    return On(t, Tweens::To<Vector3>([p, get] { return (p->*get)(); },
                                     [p, set](const Vector3& v) { (p->*set)(v); }, end, duration));
}

// Drives one component, with `axis` 0, 1 or 2 for x, y or z, as a float tween. The end value and
// the interpolation concern that component alone.
TweenHandle Axis(Transform& t, Vector3 (Transform::*get)() const, void (Transform::*set)(const Vector3&), int axis,
                 float end, float duration) {
    Transform* p = &t;
    return On(t, Tweens::To<float>([p, get, axis] { return (p->*get)()[axis]; },
                                   [p, get, set, axis](const float& v) {
                                       // The vector is read afresh on each step rather than
                                       // captured once, so the other two components keep whatever
                                       // they hold now. This lets MoveX and MoveY run together on
                                       // one transform: each writes back the other's latest value
                                       // instead of an old one.
                                       Vector3 current = (p->*get)();
                                       current[axis] = v;
                                       (p->*set)(current);
                                   },
                                   end, duration));
}

// The space is chosen once, when the tween is built, and not tested on each step. It must match
// the space given to RotationSetter: a world rotation written back as a local one would turn the
// transform wrongly under a rotated parent.
Tweens::Getter<Quaternion> RotationGetter(Transform* p, bool local) {
    if (local) return [p] { return p->localRotation(); };
    return [p] { return p->rotation(); };
}

Tweens::Setter<Quaternion> RotationSetter(Transform* p, bool local) {
    if (local) return [p](const Quaternion& q) { p->SetLocalRotation(q); };
    return [p](const Quaternion& q) { p->SetRotation(q); };
}

// Shared by Path and LocalPath. `local` selects the space for reading the position, writing it and
// writing the rotation together, so waypoints and orientation are always in the same space.
TweenHandle PathOn(Transform& t, std::vector<Vector3> waypoints, float duration, const PathOptions& options,
                   bool local) {
    Transform* p = &t;
    // Both branches are wrapped in the Getter type because two lambdas have different types, and
    // the conditional operator needs a common one. The setter below needs the same.
    Tweens::Getter<Vector3> get = local ? Tweens::Getter<Vector3>([p] { return p->localPosition(); })
                                        : Tweens::Getter<Vector3>([p] { return p->position(); });
    Tweens::Setter<Vector3> set = local ? Tweens::Setter<Vector3>([p](const Vector3& v) { p->SetLocalPosition(v); })
                                        : Tweens::Setter<Vector3>([p](const Vector3& v) { p->SetPosition(v); });
    // Stays empty without look-ahead, so the path tween gets no means of writing the rotation and
    // leaves it to others.
    std::function<void(const Quaternion&)> orient;
    if (options.lookAhead) orient = RotationSetter(p, local);
    return On(t, Tweens::Path(std::move(get), std::move(set), std::move(waypoints), duration, options,
                              std::move(orient)));
}

}  // namespace

TweenHandle TransformTweens::Move(Transform& t, const Vector3& end, float d) {
    return Vector(t, &Transform::position, &Transform::SetPosition, end, d);
}
// The getter and setter must be a matching pair from the same space, here world position. The y
// and z that Axis writes back are the current world values, so they include any movement of a
// parent since the last step.
TweenHandle TransformTweens::MoveX(Transform& t, float end, float d) {
    return Axis(t, &Transform::position, &Transform::SetPosition, 0, end, d);
}
TweenHandle TransformTweens::MoveY(Transform& t, float end, float d) {
    return Axis(t, &Transform::position, &Transform::SetPosition, 1, end, d);
}
TweenHandle TransformTweens::MoveZ(Transform& t, float end, float d) {
    return Axis(t, &Transform::position, &Transform::SetPosition, 2, end, d);
}
TweenHandle TransformTweens::LocalMove(Transform& t, const Vector3& end, float d) {
    return Vector(t, &Transform::localPosition, &Transform::SetLocalPosition, end, d);
}
TweenHandle TransformTweens::LocalMoveX(Transform& t, float end, float d) {
    return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, end, d);
}
TweenHandle TransformTweens::LocalMoveY(Transform& t, float end, float d) {
    return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, end, d);
}
TweenHandle TransformTweens::LocalMoveZ(Transform& t, float end, float d) {
    return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, end, d);
}

// Takes Euler angles and a mode rather than a finished quaternion, because a quaternion cannot
// tell 370 degrees from 10 and the number of turns would be lost.
TweenHandle TransformTweens::Rotate(Transform& t, const Vector3& endEuler, float d, RotateMode mode) {
    return On(t, Tweens::Rotate(RotationGetter(&t, false), RotationSetter(&t, false), endEuler, d, mode));
}
TweenHandle TransformTweens::LocalRotate(Transform& t, const Vector3& endEuler, float d, RotateMode mode) {
    return On(t, Tweens::Rotate(RotationGetter(&t, true), RotationSetter(&t, true), endEuler, d, mode));
}
// Interpolates between quaternions directly, so there is no rotate mode to pass.
TweenHandle TransformTweens::RotateQuaternion(Transform& t, const Quaternion& end, float d) {
    return On(t, Tweens::To<Quaternion>(RotationGetter(&t, false), RotationSetter(&t, false), end, d));
}
TweenHandle TransformTweens::LocalRotateQuaternion(Transform& t, const Quaternion& end, float d) {
    return On(t, Tweens::To<Quaternion>(RotationGetter(&t, true), RotationSetter(&t, true), end, d));
}

TweenHandle TransformTweens::Scale(Transform& t, const Vector3& end, float d) {
    return Vector(t, &Transform::localScale, &Transform::SetLocalScale, end, d);
}
// Spreads one number over the three axes, so 2 becomes (2, 2, 2). The result is the same size on
// each axis even if the scale was uneven at the start.
TweenHandle TransformTweens::Scale(Transform& t, float uniform, float d) {
    return Scale(t, Vector3{uniform}, d);
}
TweenHandle TransformTweens::ScaleX(Transform& t, float end, float d) {
    return Axis(t, &Transform::localScale, &Transform::SetLocalScale, 0, end, d);
}
TweenHandle TransformTweens::ScaleY(Transform& t, float end, float d) {
    return Axis(t, &Transform::localScale, &Transform::SetLocalScale, 1, end, d);
}
TweenHandle TransformTweens::ScaleZ(Transform& t, float end, float d) {
    return Axis(t, &Transform::localScale, &Transform::SetLocalScale, 2, end, d);
}

// Works on the local position, so the punch is added in the parent's space and a moving parent
// still carries the transform along.
TweenHandle TransformTweens::PunchPosition(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    return On(t, Tweens::Punch([p] { return p->localPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); },
                               punch, d, vibrato, elasticity));
}
// Needs the rotation form of the punch: the amounts are Euler degrees, while the property is a
// quaternion.
TweenHandle TransformTweens::PunchRotation(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return On(t, Tweens::PunchRotation(RotationGetter(&t, true), RotationSetter(&t, true), punch, d, vibrato,
                                       elasticity));
}
TweenHandle TransformTweens::PunchScale(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    return On(t, Tweens::Punch([p] { return p->localScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); },
                               punch, d, vibrato, elasticity));
}

// Here `snapping` comes before `fadeOut`, but Tweens::Shake takes them the other way round. Both
// are bool, so the compiler would not notice a swap.
TweenHandle TransformTweens::ShakePosition(Transform& t, float d, const Vector3& strength, int vibrato,
                                           float randomness, bool snapping, bool fadeOut) {
    Transform* p = &t;
    return On(t, Tweens::Shake([p] { return p->localPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); },
                               d, strength, vibrato, randomness, fadeOut, snapping));
}
TweenHandle TransformTweens::ShakeRotation(Transform& t, float d, const Vector3& strength, int vibrato,
                                           float randomness, bool fadeOut) {
    return On(t, Tweens::ShakeRotation(RotationGetter(&t, true), RotationSetter(&t, true), d, strength, vibrato,
                                       randomness, fadeOut));
}
// Offers no snapping and passes false for it: offsets rounded to whole units would make a scale of
// 1 jump to 0 or 2.
TweenHandle TransformTweens::ShakeScale(Transform& t, float d, const Vector3& strength, int vibrato,
                                        float randomness, bool fadeOut) {
    Transform* p = &t;
    return On(t, Tweens::Shake([p] { return p->localScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); }, d,
                               strength, vibrato, randomness, fadeOut, false));
}

// The waypoints are taken by value and moved on, so a caller that passes a temporary list pays for
// no copy.
TweenHandle TransformTweens::Path(Transform& t, std::vector<Vector3> waypoints, float d, const PathOptions& options) {
    return PathOn(t, std::move(waypoints), d, options, false);
}
TweenHandle TransformTweens::LocalPath(Transform& t, std::vector<Vector3> waypoints, float d,
                                       const PathOptions& options) {
    return PathOn(t, std::move(waypoints), d, options, true);
}

}  // namespace engine
