/*
 * Keeps a running clock, scaled by the speed, and on request turns it into the pose of one element
 * by applying the effect spans that cover it.
 */
#include "engine/ui/TextAnimator.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/Text.h"

namespace engine {

void TextAnimator::Describe(TypeInfo<TextAnimator>& t) {
    t.Field("speed", &TextAnimator::speed).Field("useUnscaledTime", &TextAnimator::useUnscaledTime).Requires<Text>();
}

void TextAnimator::Update() { _time += (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed; }

void TextAnimator::PoseFor(int element, TextEffectPose& pose) {
    Text* text = GetComponent<Text>();
    if (!text) return;
    const RichText& parsed = text->parsed();
    // Spans may overlap, so the loop does not stop at the first hit. Element 5 in a span [3, 8) is
    // passed on as character 2.
    for (const TextEffectSpan& span : parsed.effects)
        if (element >= span.start && element < span.end)
            ApplyTextEffect(span, element - span.start, _time, text->fontSize, pose);
}

}  // namespace engine

ENGINE_COMPONENT(engine::TextAnimator)
