#pragma once
#include "engine/scene/FieldTraits.h"

#include <array>

namespace Brackwell::Utilities::Tween {

// What a designer-described tween animates.
enum class TweenType {
    Move,             // the transform to a world position
    LocalMove,        // the transform to a local position
    Rotate,           // the transform to world angles (degrees)
    LocalRotate,      // the transform to local angles
    Scale,            // the transform's local scale
    PunchScale,       // a kick of the scale that springs back
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    FadeRenderer,     // the alpha of a renderer's own material
    FadeCanvasGroup,  // a canvas group's alpha
    FadeImage,        // an image's alpha
    ColorRenderer,    // the colour of a renderer's own material
    ColorImage,       // an image's colour
    Path,             // along the children of a path parent
};

inline constexpr int kTweenTypeCount = 15;

// Which of the setup's target fields a type animates.
enum class TweenTargetKind { Transform, Renderer, CanvasGroup, Image, None };
TweenTargetKind TargetKindOf(TweenType type);
bool IsScaleType(TweenType type);

}  // namespace Brackwell::Utilities::Tween

template <>
struct engine::EnumNames<Brackwell::Utilities::Tween::TweenType> {
    static constexpr std::array<const char*, Brackwell::Utilities::Tween::kTweenTypeCount> names{
        "Move",          "LocalMove",    "Rotate",          "LocalRotate",  "Scale",
        "PunchScale",    "ShakePosition", "ShakeRotation",  "ShakeScale",   "FadeRenderer",
        "FadeCanvasGroup", "FadeImage",  "ColorRenderer",   "ColorImage",   "Path"};
};
