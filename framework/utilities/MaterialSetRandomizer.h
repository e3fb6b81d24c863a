#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/utilities/MaterialPresetGroup.h"

#include <optional>
#include <vector>

namespace engine {
class Renderer;
}

namespace Utilities {

// Gives the renderer on its object one of several looks: a chosen group of
// material presets or a random one.
class MaterialSetRandomizer : public engine::Behaviour {
public:
    bool randomizeOnStart = true;
    std::vector<MaterialPresetGroup> presetGroups;

    static void Describe(engine::TypeInfo<MaterialSetRandomizer>& type);

    // A random group of presetGroups (applies nothing); null, with a warning,
    // when there are none. Valid while this component lives.
    const MaterialPresetGroup* RandomizeMaterials();
    // Puts each preset's material into its slot of the renderer's own
    // materials (a later preset of the same slot wins; slots no preset names
    // keep theirs). Returns the applied group (a copy this component keeps),
    // or null when nothing was applied. Presets naming a slot the renderer
    // does not have are skipped with a warning.
    const MaterialPresetGroup* SetMaterialPresetGroup(const MaterialPresetGroup* materialPresetGroup);

    const MaterialPresetGroup* selectedGroup() const { return _selectedGroup ? &*_selectedGroup : nullptr; }

protected:
    void Awake() override;
    void Start() override;

private:
    std::optional<MaterialPresetGroup> _selectedGroup;
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace Utilities
