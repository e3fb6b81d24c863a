/*
 * Describes a light's fields for scene data and keeps the light registered with the RenderSystem
 * while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::Describe(TypeInfo<Light>& t) {
    t.Base<Behaviour>()
        .Field("lightType", &Light::type)  // "type" names the component in scene data
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor);
}

void Light::OnEnable() { World::Current().GetSystem<RenderSystem>().Add(this); }
// Looks the system up without assuming a world or system still exists, as neither may at shutdown.
void Light::OnDisable() {
    if (auto* s = World::HasCurrent() ? World::Current().FindSystem<RenderSystem>() : nullptr) s->Remove(this);
}

}  // namespace engine

ENGINE_COMPONENT(engine::Light)
