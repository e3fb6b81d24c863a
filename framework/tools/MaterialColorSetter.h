#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/tools/MaterialSettings.h"

#include <vector>

namespace Brackwell::Utilities::Visuals {

// Sets the base and emission colours of shared materials from a list of
// entries. The colours are a designer's edit, so they are applied when the
// component is loaded (we have no editor to apply them as they are typed),
// and again whenever OnValidate is called after a change.
class MaterialColorSetter : public engine::Behaviour {
public:
    std::vector<MaterialSettings> materials;

    void OnValidate();

    static void Describe(engine::TypeInfo<MaterialColorSetter>& type);

protected:
    void Awake() override { OnValidate(); }
};

}  // namespace Brackwell::Utilities::Visuals
