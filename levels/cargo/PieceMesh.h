#pragma once
#include "engine/core/GameObject.h"

#include <vector>

namespace Cargos {

// The vertices of the mesh the object draws (none without one), for a hull
// collider. Kept apart from the physics code: the physics and render headers
// each declare an engine::Bounds of their own and cannot meet in one source.
std::vector<engine::Vector3> DrawnMeshVertices(const engine::GameObject& go);

}  // namespace Cargos
