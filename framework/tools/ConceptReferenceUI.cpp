/*
 * Pushes the chosen picture and transparency into the UI objects it refers to, from one method
 * that serves both loading and later changes.
 */
#include "framework/tools/ConceptReferenceUI.h"

#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Brackwell::UI {

void ConceptReferenceUI::Describe(engine::TypeInfo<ConceptReferenceUI>& type) {
    type.Base<engine::Behaviour>()
        .Field("sprite", &ConceptReferenceUI::sprite)
        .Field("alpha", &ConceptReferenceUI::alpha, {0.0, 1.0})
        .Field("canvasGroup", &ConceptReferenceUI::canvasGroup)
        .Field("image", &ConceptReferenceUI::image)
        .Operation("OnValidate", &ConceptReferenceUI::OnValidate);
}

void ConceptReferenceUI::OnValidate() {
    // Each part is applied on its own: without a sprite the image keeps its present picture, and
    // the alpha is still set.
    if (sprite && image) image->sprite = sprite;
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

}  // namespace Brackwell::UI

ENGINE_COMPONENT(Brackwell::UI::ConceptReferenceUI)
