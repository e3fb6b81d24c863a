/*
 * Gives the prop a random colour from its list at Start, and again whenever SetColor is called.
 * Missing colours or a missing material lead to a warning and leave everything as it was.
 */
#include "levels/world/MaterialColorRandomizer.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/CustomLogger.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

void MaterialColorRandomizer::Describe(engine::TypeInfo<MaterialColorRandomizer>& t) {
    t.Base<engine::Behaviour>()
        .Field("colors", &MaterialColorRandomizer::colors)
        .Operation("SetColor", &MaterialColorRandomizer::SetColor);
}

int MaterialColorRandomizer::BaseColor() {
    // Looked up on first use, then shared by all instances.
    static const int id = engine::Shader::PropertyToID("_BaseColor");
    return id;
}

void MaterialColorRandomizer::Start() { SetColor(); }

void MaterialColorRandomizer::SetColor() {
    if (colors.empty()) {
        // Nothing to pick from: the prop keeps the colour it was drawn with.
        CustomLogger::LogWarning(this, "No colors to choose from: the material keeps its colour");
        return;
    }
    // Only a renderer on this very object is considered, not one on a child.
    auto* renderer = GetComponent<engine::MeshRenderer>();
    engine::Material* material = renderer ? renderer->material() : nullptr;
    if (!material) {
        CustomLogger::LogWarning(this, "No mesh renderer with a material: nothing to colour");
        return;
    }
    // The upper bound is exclusive, so three colours give 0, 1 or 2; a repeated call may pick the
    // same colour again.
    const int index = engine::Random::Range(0, static_cast<int>(colors.size()));
    material->SetColor(BaseColor(), colors[static_cast<size_t>(index)]);
}

ENGINE_COMPONENT(MaterialColorRandomizer)
