/*
 * Puts one shared material on the renderers of a list of lamps, skipping empty references and
 * lamps without a renderer.
 */
#include "levels/grabber/MagnetLights.h"

#include "engine/render/Renderer.h"

namespace Grabber {

void SetLampMaterial(const std::vector<engine::Ref<engine::GameObject>>& lamps, engine::Material* material) {
    for (const auto& lamp : lamps) {
        auto* renderer = lamp ? lamp->GetComponent<engine::Renderer>() : nullptr;
        if (renderer) renderer->SetSharedMaterial(material);
    }
}

}  // namespace Grabber
