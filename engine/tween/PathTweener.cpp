/*
 * Builds a path at startup from the current position and the waypoints, then turns each progress
 * value into a point on it and, if asked, a facing direction. Startup has to run before Apply,
 * which does nothing while the path is empty.
 */
#include "engine/tween/PathTweener.h"

#include <algorithm>
#include <cmath>

namespace engine {

PathTweener::PathTweener(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration,
                         const PathOptions& options, OrientSetter orient)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _orient(std::move(orient)),
      _waypoints(std::move(waypoints)),
      _options(options) {
    _duration = duration;
}

void PathTweener::Startup() {
    std::vector<Vector3> points;
    points.reserve(_waypoints.size() + 1);
    const Vector3 start = _getter ? _getter() : (_waypoints.empty() ? Vector3{0.0f} : _waypoints.front());
    points.push_back(start);
    // Relative waypoints are each measured from the start, not from the one before: start 10 with
    // waypoints 1 and 3 gives 11 and 13.
    for (const Vector3& w : _waypoints) points.push_back(_relative ? start + w : w);
    _path = TweenPath(std::move(points), _options.type, _options.resolution);
    // Needs the length, so it follows the building of the path.
    ResolveSpeed(_path.Length());
}

void PathTweener::Apply(float progress, int increments) {
    if (!_setter || _path.empty()) return;
    Vector3 p = _path.PointAtPercent(progress);
    // Each increment moves the path on by its end minus its start: from 0 to 5, two increments add
    // 10.
    if (increments > 0) p += (_path.points().back() - _path.points().front()) * static_cast<float>(increments);
    _setter(p);

    if (!_orient || !_options.lookAhead || _path.Length() <= 0.0f) return;
    const float ahead = Mathf::Clamp(_options.lookAheadAmount, 0.0001f, 1.0f);
    // Near the end the window stops instead of shrinking: with 0.1 ahead, progress 0.97 samples
    // 0.9 and 1.0, so a direction remains.
    const float from = std::clamp(progress, 0.0f, 1.0f - ahead);
    Vector3 direction = _path.PointAtPercent(from + ahead) - _path.PointAtPercent(from);
    if (_backwards) direction = -direction;
    switch (_options.mode) {
        case PathMode::Full3D:
            // Too short a direction has no facing, so the last orientation stays.
            if (glm::length(direction) > 1e-6f) _orient(LookRotation(direction, kUp));
            break;
        case PathMode::TopDown2D:
            direction.y = 0.0f;
            if (glm::length(direction) > 1e-6f) _orient(LookRotation(direction, kUp));
            break;
        case PathMode::SideScroller2D:
            if (std::fabs(direction.x) + std::fabs(direction.y) > 1e-6f) {
                const float angle = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
                _orient(QuaternionFromEuler({0.0f, 0.0f, angle}));
            }
            break;
    }
}

}  // namespace engine
