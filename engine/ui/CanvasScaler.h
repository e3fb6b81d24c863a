#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasScaling.h"

namespace engine {

class Canvas;

// Scales the canvas on its object to the screen: a constant factor, a
// reference resolution matched by width, height or a blend, or a physical
// size from the screen's DPI. Re-applied whenever a field, the screen size or
// the DPI changes (checked at every frame start and at enable).
class CanvasScaler : public Behaviour {
public:
    static void Describe(TypeInfo<CanvasScaler>& t);

    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    CanvasScaling settings() const;
    // The factor for the current screen.
    float ComputeScaleFactor() const;
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
