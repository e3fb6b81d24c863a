/*
 * Turns a list of points into a straight or curved path that can be asked for a position by
 * distance travelled. The constructor walks the path once and stores the running length at every
 * sample; lookups search that table and call Evaluate, so equal distances give nearly equal steps
 * even where points are unevenly spaced.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : _type(type), _resolution(std::clamp(resolution, 1, 1000)) {
    for (const Vector3& p : points) {
        // Drops points that practically coincide with the last one kept, so segment and point
        // indices count kept points only.
        if (_points.empty() || glm::length(p - _points.back()) > 1e-5f) _points.push_back(p);
    }
    if (_points.size() < 2) return;
    const size_t segments = _points.size() - 1;
    // Straight segments need no samples in between to measure them exactly.
    if (_type == PathType::Linear) _resolution = 1;
    _cumulative.reserve(segments * _resolution + 1);
    _cumulative.push_back(0.0f);
    Vector3 previous = _points.front();
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= _resolution; ++k) {
            const Vector3 p = Evaluate(s, static_cast<float>(k) / static_cast<float>(_resolution));
            _length += glm::length(p - previous);
            _cumulative.push_back(_length);
            previous = p;
        }
    }
}

Vector3 TweenPath::Evaluate(size_t segment, float t) const {
    if (_points.empty()) return Vector3{0.0f};
    if (_points.size() == 1) return _points.front();
    // A segment past the end is read as the last one.
    segment = std::min(segment, _points.size() - 2);
    const Vector3& p1 = _points[segment];
    const Vector3& p2 = _points[segment + 1];
    if (_type == PathType::Linear) return p1 + (p2 - p1) * t;
    // Beyond the ends the curve continues straight, mirrored from the neighbour.
    const Vector3 p0 = segment > 0 ? _points[segment - 1] : p1 * 2.0f - p2;
    const Vector3 p3 = segment + 2 < _points.size() ? _points[segment + 2] : p2 * 2.0f - p1;
    const float t2 = t * t, t3 = t2 * t;
    // Uniform Catmull-Rom: t = 0 gives p1 and t = 1 gives p2, so neighbouring segments meet at
    // their shared point.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vector3 TweenPath::PointAtDistance(float distance) const {
    if (_points.empty()) return Vector3{0.0f};
    if (_points.size() == 1 || _length <= 0.0f) return _points.front();
    distance = std::clamp(distance, 0.0f, _length);
    auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), distance);
    size_t sample = it == _cumulative.begin() ? 0 : static_cast<size_t>(it - _cumulative.begin()) - 1;
    // At the full length the search runs off the end. With lengths 0, 3, 7 and distance 7, sample
    // 2 becomes 1 and f is (7 - 3) / 4 = 1, the exact end.
    sample = std::min(sample, _cumulative.size() - 2);
    const float a = _cumulative[sample], b = _cumulative[sample + 1];
    const float f = b > a ? (distance - a) / (b - a) : 0.0f;
    // With resolution 10, sample 23 and f = 0.5 mean segment 2 at t = 0.35.
    const size_t segment = sample / _resolution;
    const float t = (static_cast<float>(sample % _resolution) + f) / static_cast<float>(_resolution);
    return Evaluate(segment, t);
}

// Takes a fraction, 0 to 1; values outside are clamped to the ends.
Vector3 TweenPath::PointAtPercent(float percent) const { return PointAtDistance(percent * _length); }

float TweenPath::DistanceAtPoint(size_t index) const {
    if (_cumulative.empty()) return 0.0f;
    // Each segment adds `_resolution` entries, so point 2 at resolution 10 is entry 20; an index
    // past the end gives the full length.
    const size_t sample = std::min(index * static_cast<size_t>(_resolution), _cumulative.size() - 1);
    return _cumulative[sample];
}

}  // namespace engine
