/*
 * Registers outlines with the current world's RenderSystem for as long as they are enabled.
 * Removal does nothing when there is no current world or it has no RenderSystem.
 */
#include "engine/render/Outline.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

void Outline::Describe(TypeInfo<Outline>& t) {
    t.Base<Behaviour>().Field("outlineColor", &Outline::outlineColor).Field("outlineWidth", &Outline::outlineWidth);
}

void Outline::OnEnable() { World::Current().GetSystem<RenderSystem>().Add(this); }
void Outline::OnDisable() {
    if (auto* s = World::HasCurrent() ? World::Current().FindSystem<RenderSystem>() : nullptr) s->Remove(this);
}

}  // namespace engine

ENGINE_COMPONENT(engine::Outline)
