#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <vector>

namespace engine {
class Mesh;
class MeshFilter;
class Transform;
}  // namespace engine

namespace Brackwell::Utilities::Performance {

// Merges the meshes on its object and below it into its own mesh filter, so
// many small static pieces draw as one. A scene may bind Combine.
class MeshCombiner : public engine::Behaviour {
public:
    void Combine();

    // Merges the filters' shared meshes into `into`, each placed by its
    // object's pose seen from `holder` (holder world-to-local times the
    // piece's local-to-world), so a moved or turned holder still draws its
    // pieces where they stood. Deactivates each piece's object. Filters
    // without a mesh are left out.
    static void Bake(const engine::Transform& holder, const std::vector<engine::MeshFilter*>& filters,
                     engine::Mesh& into);

    static void Describe(engine::TypeInfo<MeshCombiner>& type);
};

}  // namespace Brackwell::Utilities::Performance
