#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

#include <string>

namespace engine {
class Renderer;
}

namespace Brackwell::Utilities::Visuals {

// One entry of a MaterialColorSetter: which shared material of which
// renderer to set, and the base and emission colours to give it. Setting it
// changes the material asset, so every renderer sharing it changes too.
struct MaterialSettings {
    std::string label;
    engine::Ref<engine::Renderer> renderer;
    int index = -1;  // material slot; below 0 is off
    engine::Color baseColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool emission = false;
    engine::Color emissionColor{0.0f, 0.0f, 0.0f, 1.0f};

    static int BaseColor();
    static int Emission();
    static int EmissionColor();

    // A slot past the renderer's last is brought back to the last one (and
    // `index` keeps it); a renderer without slots is left alone.
    void SetColor();

    static void Describe(engine::TypeInfo<MaterialSettings>& type);
};

}  // namespace Brackwell::Utilities::Visuals
