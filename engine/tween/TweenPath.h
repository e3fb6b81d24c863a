#pragma once
#include "engine/core/Math.h"
#include "engine/tween/TweenTypes.h"

#include <vector>

namespace engine {

// The geometry of a path through points: straight or Catmull-Rom segments and
// an arc-length table (`resolution` samples per segment), so that a position
// along the path can be asked for by distance and a tween along it moves at
// constant speed.
class TweenPath {
public:
    TweenPath() = default;
    // Consecutive points that coincide are merged (a path started at its first waypoint).
    TweenPath(std::vector<Vector3> points, PathType type, int resolution);

    float Length() const { return _length; }
    const std::vector<Vector3>& points() const { return _points; }
    bool empty() const { return _points.empty(); }

    // The point at a distance along the path, clamped to [0, Length()].
    Vector3 PointAtDistance(float distance) const;
    // The point at a fraction of the length (constant speed).
    Vector3 PointAtPercent(float percent) const;
    // Distance along the path at which point `index` is reached.
    float DistanceAtPoint(size_t index) const;

    // The curve itself: segment `segment` at parameter t in [0, 1].
    Vector3 Evaluate(size_t segment, float t) const;

private:
    std::vector<Vector3> _points;
    PathType _type = PathType::Linear;
    int _resolution = 10;
    std::vector<float> _cumulative;  // distance at each sample, size segments * resolution + 1
    float _length = 0.0f;
};

}  // namespace engine
