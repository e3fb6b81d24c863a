/*
 * Merges many meshes into one in two steps: Bake gathers the pieces in the holder's space and
 * switches their objects off, then Combine copies the result into its own filter and switches
 * itself back on. Bake is static so that other code can merge below a holder of its own.
 */
#include "framework/tools/MeshCombiner.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "framework/core/CustomLogger.h"

namespace Brackwell::Utilities::Performance {

using Debuggers::CustomLogger;

void MeshCombiner::Describe(engine::TypeInfo<MeshCombiner>& type) {
    type.Base<engine::Behaviour>().Operation("Combine", &MeshCombiner::Combine);
}

void MeshCombiner::Bake(const engine::Transform& holder, const std::vector<engine::MeshFilter*>& filters,
                        engine::Mesh& into) {
    const engine::Matrix4x4 toHolder = holder.worldToLocalMatrix();
    std::vector<engine::CombineInstance> pieces;
    for (engine::MeshFilter* filter : filters) {
        const engine::Mesh* shared = filter->sharedMesh();
        if (!shared) continue;
        // Read from right to left: the piece's local points go to world space, then into the
        // holder's. A piece at world x 7 below an unturned, unscaled holder at x 5 lands at x 2.
        pieces.push_back({shared, 0, toHolder * filter->transform().localToWorldMatrix()});
    }
    // This runs over the whole list, so an object whose filter has no mesh is switched off too.
    for (engine::MeshFilter* filter : filters) filter->gameObject().SetActive(false);
    into.CombineMeshes(pieces, true, true);
}

void MeshCombiner::Combine() {
    engine::MeshFilter* own = GetComponent<engine::MeshFilter>();
    if (!own) {
        CustomLogger::LogWarning(this, "No MeshFilter on this object to combine into");
        return;
    }
    // Its own first, then those below in hierarchy order.
    std::vector<engine::MeshFilter*> filters = gameObject().GetComponentsInChildren<engine::MeshFilter>();
    engine::GameObject& self = gameObject();
    // The own filter is among the pieces: take the new mesh only after its
    // shared mesh has been read.
    engine::Mesh merged;
    Bake(transform(), filters, merged);
    // The merged points are already in this object's space, so the identity matrix leaves them in
    // place.
    own->mesh()->CombineMeshes({{&merged, 0, engine::Matrix4x4(1.0f)}}, true, false);
    // Bake switched this object off along with the pieces, since its own filter is in the list.
    self.SetActive(true);
}

}  // namespace Brackwell::Utilities::Performance

ENGINE_COMPONENT(Brackwell::Utilities::Performance::MeshCombiner)
