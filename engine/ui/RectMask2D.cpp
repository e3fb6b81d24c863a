/*
 * Registers the mask component, which requires a RectTransform and has no fields.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Describe(TypeInfo<RectMask2D>& t) { t.Requires<RectTransform>(); }

}  // namespace engine

ENGINE_COMPONENT(engine::RectMask2D)
