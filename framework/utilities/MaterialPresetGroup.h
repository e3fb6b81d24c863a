#pragma once
#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"

#include <vector>

namespace Utilities {

// One material for one slot of a renderer (0-based).
struct MaterialPreset {
    int index = 0;
    engine::Ref<engine::Material> material;

    int Index() const { return index; }
    engine::Material* Material() const { return material.get(); }

    static void Describe(engine::TypeInfo<MaterialPreset>& type);
};

// A complete look: the presets put together on one renderer. A plain value:
// copy it to keep or hand on a look.
struct MaterialPresetGroup {
    std::vector<MaterialPreset> presets;

    const std::vector<MaterialPreset>& Presets() const { return presets; }

    static void Describe(engine::TypeInfo<MaterialPresetGroup>& type);
};

}  // namespace Utilities
