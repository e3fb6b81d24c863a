#include "engine/render/StaticBatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace engine {
namespace {

// A part has not moved relative to its root while its matrix there is the
// one it was combined with (up to rounding: the same pose recomputed).
bool SamePose(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
    return true;
}

Mesh* CombinedShape(const MeshRenderer& r) {
    auto* filter = r.GetComponent<MeshFilter>();
    Mesh* shared = filter ? filter->sharedMesh() : nullptr;
    if (!shared) return nullptr;
    return filter->drawnMesh(MeshRenderer::ShapeSize(*shared, r.transform().localToWorldMatrix()), true);
}

float Volume(const MeshRenderer& r) {
    Vector3 size = r.bounds().size();
    return size.x * size.y * size.z;
}

}  // namespace

void StaticBatch::Build(const std::vector<MeshRenderer*>& renderers, std::vector<std::unique_ptr<StaticBatch>>& out) {
    // Grouped in the order they came, so that a scene's batches come out the same every load.
    std::map<std::tuple<Transform*, Material*, int>, size_t> groupIndex;
    std::vector<std::vector<MeshRenderer*>> groups;
    for (MeshRenderer* r : renderers) {
        if (!r || !r->isStatic || !r->isActiveAndEnabled() || r->materialCount() != 1) continue;
        Material* material = r->SlotMaterial(0);
        Mesh* shape = CombinedShape(*r);
        if (!material || material->transparent || !shape || shape->subMeshCount() != 1) continue;
        auto key = std::make_tuple(&r->transform().root(), material, r->gameObject().layer());
        auto [it, added] = groupIndex.emplace(key, groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(r);
    }
    for (auto& group : groups) {
        // Small parts first: what lies on top of a large one (planks on a
        // floor) then hides it from the depth test before it is shaded.
        std::stable_sort(group.begin(), group.end(), [](MeshRenderer* a, MeshRenderer* b) {
            return Volume(*a) < Volume(*b);
        });
        size_t begin = 0;
        while (begin < group.size()) {
            auto batch = std::make_unique<StaticBatch>();
            MeshRenderer& first = *group[begin];
            Transform& root = first.transform().root();
            batch->_root = &root;
            batch->_material = first.SlotMaterial(0);
            batch->_materialRef = first.SlotMaterial(0);
            batch->_layer = first.gameObject().layer();
            Matrix4x4 toRoot = glm::inverse(root.localToWorldMatrix());
            std::vector<CombineInstance> pieces;
            int vertices = 0;
            size_t end = begin;
            for (; end < group.size(); ++end) {
                MeshRenderer& r = *group[end];
                Mesh* shape = CombinedShape(r);
                if (end > begin && vertices + shape->vertexCount() > kMaxVertices) break;
                Part part;
                part.renderer = &r;
                part.sharedMesh = r.GetComponent<MeshFilter>()->sharedMesh();
                part.relative = toRoot * r.transform().localToWorldMatrix();
                part.seenPose = r.transform().poseVersion();
                part.vertices = shape->vertexCount();
                vertices += part.vertices;
                pieces.push_back({shape, 0, part.relative});
                batch->_largestPart = std::max(batch->_largestPart, Volume(r));
                batch->_parts.push_back(part);
                r.inStaticBatch = true;
            }
            // One submesh a part, so each keeps its run of indices.
            batch->_mesh.CombineMeshes(pieces, false);
            for (size_t i = 0; i < batch->_parts.size(); ++i)
                batch->_mesh.SubMeshRange(static_cast<int>(i), batch->_parts[i].first, batch->_parts[i].count);
            out.push_back(std::move(batch));
            begin = end;
        }
    }
}

bool StaticBatch::Refresh(uint64_t frame) {
    Transform* root = _root.get();
    if (!root || !_materialRef) return false;
    bool any = false;
    Matrix4x4 toRoot(1.0f);
    bool toRootKnown = false;
    for (Part& p : _parts) {
        p.drawn = false;
        MeshRenderer* r = p.renderer.get();
        if (!r) continue;
        any = true;
        if (p.loose) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        if (r->materialCount() != 1 || r->SlotMaterial(0) != _material || r->gameObject().layer() != _layer ||
            !filter || filter->sharedMesh() != p.sharedMesh) {
            p.loose = true;
            continue;
        }
        Transform& t = r->transform();
        if (t.poseVersion() != p.seenPose) {
            // Something above or on it moved: the whole root is fine, the part alone is not.
            if (!toRootKnown) {
                toRoot = glm::inverse(root->localToWorldMatrix());
                toRootKnown = true;
            }
            if (&t.root() != root || !SamePose(toRoot * t.localToWorldMatrix(), p.relative)) {
                p.loose = true;
                continue;
            }
            p.seenPose = t.poseVersion();
        }
        if (!r->isActiveAndEnabled()) continue;
        p.drawn = true;
        r->batchedFrame = frame;
    }
    return any;
}

Bounds StaticBatch::worldBounds() const {
    Transform* root = _root.get();
    return root ? _mesh.bounds().Transformed(root->localToWorldMatrix()) : Bounds();
}

void StaticBatch::Draw(FrameRenderer& frame) const {
    Transform* root = _root.get();
    if (!root) return;
    const Matrix4x4& model = root->localToWorldMatrix();
    // Parts that are drawn and next to each other go out as one run.
    size_t i = 0;
    while (i < _parts.size()) {
        if (!_parts[i].drawn) {
            ++i;
            continue;
        }
        uint32_t first = _parts[i].first, count = 0;
        int vertices = 0;
        for (; i < _parts.size() && _parts[i].drawn && _parts[i].first == first + count; ++i) {
            count += _parts[i].count;
            vertices += _parts[i].vertices;
        }
        frame.DrawMeshRange(&_mesh, first, count, vertices, _material, model);
    }
}

}  // namespace engine
