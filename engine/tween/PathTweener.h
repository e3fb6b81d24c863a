#pragma once
#include "engine/core/Math.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <vector>

namespace engine {

// Moves a position along a path from where it is through `waypoints`, at
// constant speed along the arc (the ease applies to the whole path). With
// look-ahead, an orientation setter is turned to face a point a little ahead.
class PathTweener : public Tweener {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;
    using OrientSetter = std::function<void(const Quaternion&)>;

    PathTweener(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration,
                const PathOptions& options, OrientSetter orient = nullptr);

    const TweenPath& path() const { return _path; }

protected:
    void Startup() override;
    void Apply(float progress, int increments) override;

private:
    Getter _getter;
    Setter _setter;
    OrientSetter _orient;
    std::vector<Vector3> _waypoints;
    PathOptions _options;
    TweenPath _path;
};

}  // namespace engine
