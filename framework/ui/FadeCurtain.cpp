/*
 * Fades an image to transparent and then destroys its object, on a timetable set in Start. The
 * loading text and the fade share the same delay, so the text goes as the fade begins.
 */
#include "framework/ui/FadeCurtain.h"

#include "engine/core/Objects.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void FadeCurtain::Describe(engine::TypeInfo<FadeCurtain>& t) {
    t.Field("fadeDelay", &FadeCurtain::fadeDelay)
        .Field("loadingText", &FadeCurtain::loadingText)
        .Operation("StartFade", &FadeCurtain::StartFade);
}

void FadeCurtain::Start() {
    curtain = GetComponent<engine::Image>();
    if (loadingText) engine::Destroy(loadingText.get(), fadeDelay);
    Invoke(&FadeCurtain::StartFade, fadeDelay);
}

void FadeCurtain::StartFade() {
    if (engine::Image* image = curtain.get()) {
        // No ease named: the library's default, as every such fade in the game.
        engine::Tweens::To<float>([image] { return image->color().a; },
                                  [image](const float& a) { image->SetAlpha(a); }, 0.0f, kFadeSeconds)
            .SetTarget(*image);
    }
    // The removal waits 1.1 s against a 1 s fade, so the tween can finish while its image still
    // exists. It is scheduled without an image too.
    engine::Destroy(&gameObject(), kRemoveAfterSeconds);
}

ENGINE_COMPONENT(FadeCurtain)
