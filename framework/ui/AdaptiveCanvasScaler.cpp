#include "framework/ui/AdaptiveCanvasScaler.h"

#include "engine/scene/FieldTraits.h"
#include "engine/core/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/core/CustomLogger.h"

#include <algorithm>
#include <cmath>

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Brackwell::Utilities::UI {

namespace {
float Diagonal(int width, int height, float dpi) {
    // An unknown density (0, or nonsense) gives no size at all: without it the
    // screen cannot be told to be a tablet.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) return 0.0f;
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    return std::sqrt(w * w + h * h);
}
}  // namespace

void AdaptiveCanvasScaler::Describe(engine::TypeInfo<AdaptiveCanvasScaler>& type) {
    type.Field("isVertical", &AdaptiveCanvasScaler::isVertical).Operation("UpdateScale", &AdaptiveCanvasScaler::UpdateScale);
}

void AdaptiveCanvasScaler::Awake() {
    _canvasScaler = GetComponent<engine::CanvasScaler>();
    UpdateScale();
}

float AdaptiveCanvasScaler::DeviceDiagonalSizeInInches() {
    return Diagonal(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
}

float AdaptiveCanvasScaler::MatchFor(int width, int height, float dpi) const {
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    const int ratio = shortSide > 0 ? longSide / shortSide : 0;
    const bool tablet = ratio <= 1 && Diagonal(width, height, dpi) >= kTabletDiagonalInches;
    return tablet ? GetTabletScale() : GetPhoneScale();
}

void AdaptiveCanvasScaler::UpdateScale() {
    if (!_canvasScaler) {
        CustomLogger::LogWarning(this, "No CanvasScaler on \"" + gameObject().name + "\": nothing to adapt.");
        return;
    }
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // A screen with a side of 0 pixels (a minimised window, a display not yet
    // up) has no shape: keep whatever the scaler had.
    if (width <= 0 || height <= 0) return;
    _canvasScaler->matchWidthOrHeight = MatchFor(width, height, engine::Screen::dpi());
    _canvasScaler->Apply();
}

}  // namespace Brackwell::Utilities::UI

ENGINE_COMPONENT(Brackwell::Utilities::UI::AdaptiveCanvasScaler)
