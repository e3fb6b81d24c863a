#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

class FrameRenderer;
class Material;
class MeshRenderer;
class Transform;

// The static parts under one root object that share a material and a layer,
// combined (Mesh::CombineMeshes) into one mesh in the root's space when they
// first show, and drawn with the root's matrix: one draw for the floor, the
// walls and the machine bodies of a shop instead of one each. Only renderers
// marked static in their data are combined; nothing is guessed.
//
// Each part keeps its own run of indices in the combined mesh. A part that
// is hidden (its renderer disabled, its object inactive or destroyed) is
// left out of the draw; one that is given another material or mesh, or is
// moved relative to its root, is left out for good and drawn on its own by
// the renderer as before.
class StaticBatch {
public:
    // Combines the renderers (static, one submesh, one material slot, opaque)
    // into batches by root, material and layer, each at most kMaxVertices.
    static void Build(const std::vector<MeshRenderer*>& renderers, std::vector<std::unique_ptr<StaticBatch>>& out);
    static constexpr int kMaxVertices = 65536;

    // Works out which parts this batch draws in this frame; the renderers of
    // those parts are marked with `frame` (MeshRenderer::batchedFrame). False
    // once every part is gone.
    bool Refresh(uint64_t frame);

    int layer() const { return _layer; }
    // The combined mesh's bounds in world space.
    Bounds worldBounds() const;
    // Submits the runs of parts drawn this frame.
    void Draw(FrameRenderer& frame) const;

    int partCount() const { return static_cast<int>(_parts.size()); }
    // The world volume of its largest part when combined: batches holding a
    // floor or a wall are drawn after those lying on them.
    float largestPart() const { return _largestPart; }
    const Mesh& mesh() const { return _mesh; }

private:
    struct Part {
        Ref<MeshRenderer> renderer;
        const Mesh* sharedMesh = nullptr;  // what the filter named when combined
        Matrix4x4 relative{1.0f};          // in the root's space when combined
        uint32_t seenPose = 0;
        uint32_t first = 0, count = 0;     // its indices in the combined mesh
        int vertices = 0;
        bool loose = false;                // drawn on its own from now on
        bool drawn = false;                // by the batch, this frame
    };

    Ref<Transform> _root;
    const Material* _material = nullptr;
    Ref<Material> _materialRef;
    int _layer = 0;
    float _largestPart = 0.0f;
    std::vector<Part> _parts;
    Mesh _mesh{"Static batch"};
};

}  // namespace engine
