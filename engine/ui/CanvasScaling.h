#pragma once
#include "engine/core/Math.h"

#include <array>

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

// Names of the members in designer data and log lines.
template <class E>
struct EnumNames;
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::array<const char*, 3> names{"ConstantPixelSize", "ScaleWithScreenSize",
                                                      "ConstantPhysicalSize"};
};
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::array<const char*, 3> names{"MatchWidthOrHeight", "Expand", "Shrink"};
};

// What a canvas scaler is set to; the maths lives apart from the component so
// it can be checked at any screen size without a window.
struct CanvasScaling {
    CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                     // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;              // 0 follows the width, 1 the height
    float fallbackScreenDpi = 96.0f;              // ConstantPhysicalSize, when the screen reports none
    float defaultSpriteDpi = 96.0f;

    // Canvas units to screen pixels. Always finite and above zero: a screen or
    // reference side of 0 pixels leaves the other side to decide (1 when
    // neither can), a DPI of 0 falls back, matchWidthOrHeight is clamped.
    float ComputeScaleFactor(Vector2 screenSize, float screenDpi) const;
};

}  // namespace engine
