/*
 * Gives each tween enum a table of text names through EnumNames specializations. The tables hold
 * no values, so a name's position is its only link to an enumerator, and reordering either side
 * alone would change what existing data means.
 */
#pragma once
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <array>

// Names of the tween library's enums in designer data ("ease": "OutBack").
namespace engine {

template <>
struct EnumNames<Ease> {
    // More names than kEaseCount fail to compile, but fewer compile and leave null pointers at the
    // end, so a new ease needs its name added here at the matching position.
    static constexpr std::array<const char*, kEaseCount> names{
        "Unset",     "Linear",     "InSine",       "OutSine",   "InOutSine", "InQuad",     "OutQuad",
        "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart",  "OutQuart",   "InOutQuart",
        "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",    "OutExpo",   "InOutExpo",  "InCirc",
        "OutCirc",   "InOutCirc",  "InElastic",    "OutElastic", "InOutElastic", "InBack", "OutBack",
        "InOutBack", "InBounce",   "OutBounce",    "InOutBounce"};
};

template <>
struct EnumNames<LoopType> {
    static constexpr std::array<const char*, 3> names{"Restart", "Yoyo", "Incremental"};
};

template <>
struct EnumNames<RotateMode> {
    static constexpr std::array<const char*, 4> names{"Shortest", "Beyond360", "WorldAxisAdd", "LocalAxisAdd"};
};

template <>
struct EnumNames<PathType> {
    static constexpr std::array<const char*, 2> names{"Linear", "CatmullRom"};
};

template <>
struct EnumNames<PathMode> {
    static constexpr std::array<const char*, 3> names{"Full3D", "TopDown2D", "SideScroller2D"};
};

}  // namespace engine
