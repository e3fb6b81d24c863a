/*
 * Writes one entry's colours and emission switch into a material that a renderer shares. The
 * shader property ids are looked up by name on first use and kept in function statics, so later
 * calls pass only the id.
 */
#include "framework/tools/MaterialSettings.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Brackwell::Utilities::Visuals {

void MaterialSettings::Describe(engine::TypeInfo<MaterialSettings>& type) {
    type.Field("label", &MaterialSettings::label)
        .Field("renderer", &MaterialSettings::renderer)
        .Field("index", &MaterialSettings::index)
        .Field("baseColor", &MaterialSettings::baseColor)
        .Field("emission", &MaterialSettings::emission)
        .Field("emissionColor", &MaterialSettings::emissionColor);
}

int MaterialSettings::BaseColor() {
    static const int id = engine::Shader::PropertyToID("_BaseColor");
    return id;
}
int MaterialSettings::Emission() {
    static const int id = engine::Shader::PropertyToID("_Emission");
    return id;
}
int MaterialSettings::EmissionColor() {
    static const int id = engine::Shader::PropertyToID("_EmissionColor");
    return id;
}

void MaterialSettings::SetColor() {
    if (!renderer || index < 0) return;
    std::vector<engine::Material*> shared = renderer->sharedMaterials();
    // This must come before the clamp: with no slots the last index would be -1, which would turn
    // the entry off for good.
    if (shared.empty()) return;
    // With three slots an index of 5 becomes 2.
    if (index > static_cast<int>(shared.size()) - 1) index = static_cast<int>(shared.size()) - 1;
    engine::Material* material = shared[static_cast<size_t>(index)];
    // A slot can exist and hold no material.
    if (!material) return;
    material->SetColor(BaseColor(), baseColor);
    // The switch goes to the shader as a number, 1 for on and 0 for off. The emission colour is
    // written either way.
    material->SetFloat(Emission(), emission ? 1.0f : 0.0f);
    material->SetColor(EmissionColor(), emissionColor);
}

}  // namespace Brackwell::Utilities::Visuals

ENGINE_STRUCT(Brackwell::Utilities::Visuals::MaterialSettings)
