#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

#include <vector>

namespace Grabber {

// Gives every lamp that has a renderer the material. Kept apart from the
// magnet's physics code: the physics and render headers each declare an
// engine::Bounds of their own and cannot meet in one source.
void SetLampMaterial(const std::vector<engine::Ref<engine::GameObject>>& lamps, engine::Material* material);

}  // namespace Grabber
