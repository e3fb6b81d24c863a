#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class CanvasScaler;
}

namespace Brackwell::Utilities::UI {

// Chooses whether the canvas scaler on its object follows the screen's width
// or its height, by the shape and physical size of the screen: phones follow
// the short side of the layout, tablets the long one.
class AdaptiveCanvasScaler : public engine::Behaviour {
public:
    static constexpr float kTabletDiagonalInches = 5.89f;

    bool isVertical = true;

    static void Describe(engine::TypeInfo<AdaptiveCanvasScaler>& type);

    void UpdateScale();
    float GetPhoneScale() const { return isVertical ? 0.0f : 1.0f; }
    float GetTabletScale() const { return isVertical ? 1.0f : 0.0f; }
    // The screen diagonal in inches; 0 when the screen's DPI is unknown.
    static float DeviceDiagonalSizeInInches();
    // The match value for a screen of this size and density (what UpdateScale
    // applies): tablets need a ratio of at most 1 and a known diagonal of at
    // least 5.89 inches.
    float MatchFor(int width, int height, float dpi) const;

protected:
    void Awake() override;

private:
    engine::Ref<engine::CanvasScaler> _canvasScaler;
};

}  // namespace Brackwell::Utilities::UI
