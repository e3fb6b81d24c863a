#pragma once
#include <functional>

namespace engine {

// How each repetition of a looping tween runs.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // run backwards, then forwards again
    Incremental,  // continue from where the last run ended, adding the same change again
};

// How a rotation tween reaches its angles.
enum class RotateMode {
    Shortest,      // each Euler angle the short way round (never more than 180 degrees)
    Beyond360,     // the angles as written: 0 to 360 turns once
    WorldAxisAdd,  // adds the angles about the world axes to the start rotation
    LocalAxisAdd,  // adds the angles about the object's own axes to the start rotation
};

enum class PathType {
    Linear,      // straight segments between waypoints
    CatmullRom,  // a smooth curve through every waypoint
};

// What "looking along the path" means for a path with orientation.
enum class PathMode {
    Full3D,        // forward along the path in space
    TopDown2D,     // turns about the up axis only
    SideScroller2D // turns about the forward (z) axis only: for interface objects
};

struct PathOptions {
    PathType type = PathType::CatmullRom;
    PathMode mode = PathMode::Full3D;
    int resolution = 10;        // samples per segment of the arc-length table
    bool lookAhead = false;     // orient the target along the path
    float lookAheadAmount = 0.1f;  // how far ahead it looks, as a fraction of the path
};

using TweenCallback = std::function<void()>;

}  // namespace engine
