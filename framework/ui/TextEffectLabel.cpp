/*
 * Rewrites a label's text at wake-up with the tags of the chosen effect around it. With None the
 * text is set back unchanged.
 */
#include "framework/ui/TextEffectLabel.h"

#include "engine/scene/FieldTraits.h"
#include "engine/ui/Text.h"
#include "framework/core/CustomLogger.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Brackwell::Utilities::UI {

void TextEffectLabel::Describe(engine::TypeInfo<TextEffectLabel>& type) {
    type.Field("effect", &TextEffectLabel::effect);
}

void TextEffectLabel::Awake() {
    _tmp = GetComponent<engine::Text>();
    if (!_tmp) {
        // Tell the designer now rather than leave a label that never moves.
        CustomLogger::LogWarning(this, "The Text component is missing on \"" + gameObject().name +
                                           "\": the text animator will not work.");
        return;
    }
    // The tags go around whatever the label holds now, so a second run would nest them, and text
    // set later carries no tags.
    _tmp->SetText(TextUtility::AnimatedText(effect, _tmp->text()));
}

}  // namespace Brackwell::Utilities::UI

ENGINE_COMPONENT(Brackwell::Utilities::UI::TextEffectLabel)
