/*
 * Picks a look for the renderer on the same object and applies it. Awake finds the renderer, then
 * Start, if asked to, draws a group with RandomizeMaterials and passes it to
 * SetMaterialPresetGroup, which merges the presets into the current materials and remembers the
 * group. Drawing and applying are separate steps, so a caller can also apply a group of its own.
 */
#include "framework/utilities/MaterialSetRandomizer.h"

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"

using Brackwell::Utilities::Debuggers::CustomLogger;

namespace Utilities {

void MaterialSetRandomizer::Describe(engine::TypeInfo<MaterialSetRandomizer>& t) {
    t.Field("randomizeOnStart", &MaterialSetRandomizer::randomizeOnStart)
        .Field("presetGroups", &MaterialSetRandomizer::presetGroups);
}

void MaterialSetRandomizer::Awake() { _renderer = GetComponent<engine::Renderer>(); }

void MaterialSetRandomizer::Start() {
    if (!randomizeOnStart) return;
    if (const MaterialPresetGroup* group = RandomizeMaterials()) SetMaterialPresetGroup(group);
}

const MaterialPresetGroup* MaterialSetRandomizer::RandomizeMaterials() {
    if (presetGroups.empty()) {
        CustomLogger::LogWarning(this, "No preset groups to choose from on \"" + gameObject().name + "\".");
        return nullptr;
    }
    // Indexing relies on the integer Range leaving out its upper bound: with three groups, k has
    // to be 0, 1 or 2.
    const int k = engine::Random::Range(0, static_cast<int>(presetGroups.size()));
    return &presetGroups[static_cast<size_t>(k)];
}

const MaterialPresetGroup* MaterialSetRandomizer::SetMaterialPresetGroup(const MaterialPresetGroup* group) {
    if (!_renderer) {
        CustomLogger::Log(this, "Renderer component not found!");
        return nullptr;
    }
    if (!group) {
        CustomLogger::Log(this, "MaterialPresetGroup parameter is null!");
        return nullptr;
    }
    // Copied before use: the group may be our own selection, about to be replaced.
    MaterialPresetGroup chosen = *group;
    // Starts from the current list so that unnamed slots survive. With two materials and presets
    // for slots 1, 5 and 1, slot 0 stays, 5 is skipped and the last preset wins slot 1.
    std::vector<engine::Material*> materials = _renderer->materials();
    for (const MaterialPreset& preset : chosen.presets) {
        if (preset.index < 0 || preset.index >= static_cast<int>(materials.size())) {
            CustomLogger::LogWarning(this, "A preset names material slot " + std::to_string(preset.index) + " but \"" +
                                               gameObject().name + "\" has " + std::to_string(materials.size()) +
                                               ": the preset is skipped.");
            continue;
        }
        if (!preset.material) {
            CustomLogger::LogWarning(this, "The preset for material slot " + std::to_string(preset.index) +
                                               " has no material: the slot keeps its own.");
            continue;
        }
        materials[static_cast<size_t>(preset.index)] = preset.material.get();
    }
    _renderer->SetMaterials(materials);
    // Reached even when each preset was skipped, so such a group still counts as selected.
    _selectedGroup = std::move(chosen);
    return &*_selectedGroup;
}

}  // namespace Utilities

ENGINE_COMPONENT(Utilities::MaterialSetRandomizer)
