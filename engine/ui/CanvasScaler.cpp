/*
 * Carries the scale factor from the scaler's fields and the current screen to the canvas on the
 * same object. Apply copies the fields into a CanvasScaling, lets it do the maths and hands the
 * result to the canvas, which then resizes its rect. CanvasSystem calls Apply at frame start, so a
 * changed field takes effect without a setter.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

void CanvasScaler::Describe(TypeInfo<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI)
        .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI)
        .Requires<Canvas>();
}

CanvasScaling CanvasScaler::settings() const {
    CanvasScaling s;
    s.mode = uiScaleMode;
    s.scaleFactor = scaleFactor;
    s.referenceResolution = referenceResolution;
    s.matchMode = screenMatchMode;
    s.matchWidthOrHeight = matchWidthOrHeight;
    s.fallbackScreenDpi = fallbackScreenDPI;
    s.defaultSpriteDpi = defaultSpriteDPI;
    return s;
}

float CanvasScaler::ComputeScaleFactor() const {
    return settings().ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                                         Screen::dpi());
}

void CanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    // A nested canvas is left alone, since it already lies inside its root's scaled transform.
    if (!canvas || !canvas->isRootCanvas()) return;
    float f = ComputeScaleFactor();
    // The computed factor is always finite, so this comparison settles and an unchanged screen
    // costs no new layout.
    if (f != canvas->scaleFactor()) canvas->SetScaleFactor(f);
}

void CanvasScaler::OnEnable() {
    Apply();
    World::Current().GetSystem<CanvasSystem>().Register(*this);
}

void CanvasScaler::OnDisable() {
    if (CanvasSystem* s = World::Current().FindSystem<CanvasSystem>()) s->Unregister(*this);
    // Without the reset the canvas would keep the last factor, as no scaler is left to change it.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

}  // namespace engine

ENGINE_COMPONENT(engine::CanvasScaler)
