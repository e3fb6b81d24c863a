/*
 * Turns scaler settings, a screen size and a DPI into one factor, with no state and no engine
 * calls. The constant modes return from the first switch; matching to the screen goes on below it,
 * in base-2 logarithms, so that doubling and halving weigh the same.
 */
#include "engine/ui/CanvasScaling.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Usable(float v) { return std::isfinite(v) && v > 0.0f; }

float Sanitize(float scale) { return Usable(scale) ? scale : 1.0f; }

}  // namespace

float CanvasScaling::ComputeScaleFactor(Vector2 screenSize, float screenDpi) const {
    switch (mode) {
        case CanvasScaleMode::ConstantPixelSize:
            return Sanitize(scaleFactor);
        case CanvasScaleMode::ConstantPhysicalSize: {
            // If the fallback is unusable as well, Sanitize turns the quotient into 1.
            float dpi = Usable(screenDpi) ? screenDpi : fallbackScreenDpi;
            float sprite = Usable(defaultSpriteDpi) ? defaultSpriteDpi : 96.0f;
            return Sanitize(dpi / sprite);
        }
        case CanvasScaleMode::ScaleWithScreenSize:
            break;
    }
    bool widthOk = Usable(screenSize.x) && Usable(referenceResolution.x);
    bool heightOk = Usable(screenSize.y) && Usable(referenceResolution.y);
    if (!widthOk && !heightOk) return 1.0f;
    float logWidth = widthOk ? std::log2(screenSize.x / referenceResolution.x) : 0.0f;
    float logHeight = heightOk ? std::log2(screenSize.y / referenceResolution.y) : 0.0f;
    // The usable side stands in for the other, so every match mode below gives that side's ratio.
    if (!widthOk) logWidth = logHeight;
    if (!heightOk) logHeight = logWidth;
    float log = 0.0f;
    switch (matchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            float m = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
            // For a 1600x600 screen and an 800x600 reference the logs are 1 and 0. A match of 0.5
            // gives 0.5, a factor of about 1.41; Expand would give 1 and Shrink 2.
            log = logWidth + (logHeight - logWidth) * m;
            break;
        }
        case ScreenMatchMode::Expand:
            log = std::min(logWidth, logHeight);
            break;
        case ScreenMatchMode::Shrink:
            log = std::max(logWidth, logHeight);
            break;
    }
    return Sanitize(std::exp2(log));
}

}  // namespace engine
