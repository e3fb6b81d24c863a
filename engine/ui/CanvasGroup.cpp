/*
 * Folds the groups from an element up to the top of its tree into one Effect, computed afresh at
 * each call. CanvasSystem takes the alpha from it when drawing and blocksRaycasts when hit
 * testing.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/FieldTraits.h"

#include <cmath>

namespace engine {

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& t) {
    t.Property<float>("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// NaN becomes 0 before the clamp, so the product in For stays a number.
void CanvasGroup::SetAlpha(float a) { _alpha = std::isnan(a) ? 0.0f : Mathf::Clamp01(a); }

CanvasGroup::Effect CanvasGroup::For(const GameObject& object) {
    Effect e;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        // All enabled groups on one object count, whichever of them ignores its parents, because
        // the stop is acted on only after this loop. Alphas of 0.5 and 0.5 give 0.25.
        for (auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            e.alpha *= g->alpha();
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return e;
}

}  // namespace engine

ENGINE_COMPONENT(engine::CanvasGroup)
