/*
 * Stretches a rect to its parent's size by setting its local scale, each axis on its own, so
 * proportions may change. A 100 x 50 rect in a 200 x 200 parent gets the scale (2, 4, 1).
 */
#include "framework/ui/ParentFitter.h"

#include "engine/scene/FieldTraits.h"
#include "engine/ui/RectTransform.h"

namespace Duruzo {

void ParentFitter::Describe(engine::TypeInfo<ParentFitter>& type) { type.Operation("Fit", &ParentFitter::Fit); }

void ParentFitter::Fit() {
    auto* own = dynamic_cast<engine::RectTransform*>(&transform());
    if (!own) return;
    engine::RectTransform* parent = own->parentRectTransform();
    if (!parent) return;
    const engine::Rect mine = own->rect();
    // A zero side would divide by zero below.
    if (mine.width == 0.0f || mine.height == 0.0f) return;
    const engine::Rect theirs = parent->rect();
    const engine::Vector3 target{theirs.width / mine.width, theirs.height / mine.height, 1.0f};
    const engine::Vector3 d = own->localScale() - target;
    // The squared distance is compared, so differences under about 0.00001 in scale cause no
    // write.
    if (glm::dot(d, d) < 1e-10f) return;
    own->SetLocalScale(target);
}

}  // namespace Duruzo

ENGINE_COMPONENT(Duruzo::ParentFitter)
