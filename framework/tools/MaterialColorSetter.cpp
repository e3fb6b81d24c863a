/*
 * Applies its list of material entries in order, so where two entries name the same material the
 * later one decides its colours.
 */
#include "framework/tools/MaterialColorSetter.h"

namespace Brackwell::Utilities::Visuals {

void MaterialColorSetter::Describe(engine::TypeInfo<MaterialColorSetter>& type) {
    type.Base<engine::Behaviour>()
        .Field("materials", &MaterialColorSetter::materials)
        .Operation("OnValidate", &MaterialColorSetter::OnValidate);
}

void MaterialColorSetter::OnValidate() {
    // By reference, because SetColor may correct an entry's index and the entry must keep it.
    for (MaterialSettings& entry : materials) entry.SetColor();
}

}  // namespace Brackwell::Utilities::Visuals

ENGINE_COMPONENT(Brackwell::Utilities::Visuals::MaterialColorSetter)
