#pragma once
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

#include <vector>

namespace engine {

// Tweens of a transform. Each takes the transform as its target, so
// Tweens::Kill(transform) and Tweens::IsTweening(transform) find it, and it
// dies quietly with the transform. End values are absolute unless the tween
// is made relative; start values are read when the tween starts.
class TransformTweens {
public:
    static TweenHandle Move(Transform& t, const Vector3& end, float duration);
    static TweenHandle MoveX(Transform& t, float end, float duration);
    static TweenHandle MoveY(Transform& t, float end, float duration);
    static TweenHandle MoveZ(Transform& t, float end, float duration);
    static TweenHandle LocalMove(Transform& t, const Vector3& end, float duration);
    static TweenHandle LocalMoveX(Transform& t, float end, float duration);
    static TweenHandle LocalMoveY(Transform& t, float end, float duration);
    static TweenHandle LocalMoveZ(Transform& t, float end, float duration);

    // To Euler angles (degrees), world or local, in a rotate mode.
    static TweenHandle Rotate(Transform& t, const Vector3& endEuler, float duration,
                              RotateMode mode = RotateMode::Shortest);
    static TweenHandle LocalRotate(Transform& t, const Vector3& endEuler, float duration,
                                   RotateMode mode = RotateMode::Shortest);
    // To a rotation, the short way.
    static TweenHandle RotateQuaternion(Transform& t, const Quaternion& end, float duration);
    static TweenHandle LocalRotateQuaternion(Transform& t, const Quaternion& end, float duration);

    // Local scale.
    static TweenHandle Scale(Transform& t, const Vector3& end, float duration);
    static TweenHandle Scale(Transform& t, float uniform, float duration);
    static TweenHandle ScaleX(Transform& t, float end, float duration);
    static TweenHandle ScaleY(Transform& t, float end, float duration);
    static TweenHandle ScaleZ(Transform& t, float end, float duration);

    // Local position, local rotation (Euler degrees) and local scale punches.
    static TweenHandle PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);
    static TweenHandle PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);
    static TweenHandle PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);

    // Local position, local rotation (degrees) and local scale shakes.
    static TweenHandle ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                                     float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);

    // Along a path from the current position through world (or local) waypoints;
    // with look-ahead the rotation (world or local) follows the path.
    static TweenHandle Path(Transform& t, std::vector<Vector3> waypoints, float duration,
                            const PathOptions& options = {});
    static TweenHandle LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration,
                                 const PathOptions& options = {});
};

}  // namespace engine
