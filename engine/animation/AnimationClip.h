#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ClipProperty { LocalPosition, LocalRotation, LocalScale };

struct ClipKey {
    float time = 0.0f;
    Vector3 value{0.0f};                            // position, scale, or Euler degrees
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};    // for rotation curves, from `value`
};

// One animated property of one object below the animator ("Body/ArmL"; empty
// for the animator's own object).
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    std::vector<ClipKey> keys;  // sorted by time
};

// A named call delivered to the object's behaviours when the clip passes its time.
struct ClipEvent {
    float time = 0.0f;
    std::string function;
};

// The pose of one property at some time.
struct ClipSample {
    const std::string* path = nullptr;
    ClipProperty property = ClipProperty::LocalPosition;
    Vector3 value{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Keyframed local transforms of child objects, linearly interpolated
// (rotations along the shortest arc). Simple enough for characters built
// from primitives.
class AnimationClip {
public:
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // sorted by time

    // Clip time for a time since the state began: wraps when looping, holds
    // the last pose otherwise.
    float LocalTime(float stateTime) const;
    void Sample(float stateTime, std::vector<ClipSample>& out) const;
    // Events whose time lies in (from, to] of state time, in order, counting
    // every pass of a looping clip; `includeStart` also takes an event at `from`.
    void CollectEvents(float from, float to, bool includeStart, std::vector<const ClipEvent*>& out) const;
};

}  // namespace engine
