/*
 * Registers both preset structs with the type registry, tying each described name to its member,
 * so a group's presets are reached as a list of described structs.
 */
#include "framework/utilities/MaterialPresetGroup.h"

#include "engine/scene/FieldTraits.h"

namespace Utilities {

void MaterialPreset::Describe(engine::TypeInfo<MaterialPreset>& t) {
    t.Field("index", &MaterialPreset::index).Field("material", &MaterialPreset::material);
}

void MaterialPresetGroup::Describe(engine::TypeInfo<MaterialPresetGroup>& t) {
    t.Field("presets", &MaterialPresetGroup::presets);
}

}  // namespace Utilities

ENGINE_STRUCT(Utilities::MaterialPreset)
ENGINE_STRUCT(Utilities::MaterialPresetGroup)
