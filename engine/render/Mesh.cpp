/*
 * Keeps a mesh's vertex streams and per-submesh index lists on the CPU and mirrors them into one
 * interleaved vertex buffer and one index buffer. Editing methods change only the CPU side and set
 * _dirty; the next Bind does the upload. Vertices go in before triangles, because SetTriangles
 * checks indices against the current vertex count. triangles() joins the submeshes for upload, and
 * SubMeshRange finds one submesh's slice in that joined list. The GL names belong to one context
 * generation, which Bind and ReleaseGpu compare before using them.
 */
#include "engine/render/GL.h"
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

#include <cstring>

namespace engine {

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::SetVertices(std::vector<Vector3> v) {
    _vertices = std::move(v);
    RecalculateBounds();
    _dirty = true;
}
// The streams need not be as long as the vertices: Bind and CombineMeshes fill gaps with an up
// normal, a zero uv or white.
void Mesh::SetNormals(std::vector<Vector3> n) { _normals = std::move(n); _dirty = true; }
void Mesh::SetUVs(std::vector<Vector2> uv) { _uv = std::move(uv); _dirty = true; }
void Mesh::SetColors(std::vector<Color> c) { _colors = std::move(c); _dirty = true; }

// A count below 1 becomes 1. Added submeshes start empty; shrinking drops the last ones with their
// indices.
void Mesh::SetSubMeshCount(int count) {
    _subMeshes.resize(static_cast<size_t>(count < 1 ? 1 : count));
    _dirty = true;
}

// All checks run before anything is stored, so a refused call leaves the mesh as it was. With 3
// vertices, index 3 is refused.
void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) {
        Log::Error("Mesh '" + name + "': submesh index " + std::to_string(subMesh) + " is negative");
        return;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': index count " + std::to_string(indices.size()) +
                   " is not a multiple of 3");
        return;
    }
    for (uint32_t i : indices) {
        if (i >= _vertices.size()) {
            Log::Error("Mesh '" + name + "': index " + std::to_string(i) + " is out of range (" +
                       std::to_string(_vertices.size()) + " vertices)");
            return;
        }
    }
    // Submesh 2 on a mesh with one submesh grows the list to three, leaving submesh 1 empty.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    _subMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
    _dirty = true;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // Returning a reference needs an object that outlives the call, hence the static empty list.
    static const std::vector<uint32_t> kEmpty;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kEmpty;
    return _subMeshes[static_cast<size_t>(subMesh)];
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    for (auto& s : _subMeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

// The cross product's length is twice the triangle's area, so summing it unnormalized lets large
// faces weigh more. Triangles that share a vertex index are smoothed together; vertices duplicated
// at one position keep separate normals.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(_vertices.size(), Vector3(0.0f));
    for (auto& s : _subMeshes) {
        // Writing i + 2 < size avoids size() - 2, which would wrap around on an empty list.
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3& a = _vertices[s[i]];
            const Vector3& b = _vertices[s[i + 1]];
            const Vector3& c = _vertices[s[i + 2]];
            Vector3 face = glm::cross(b - a, c - a);  // area-weighted
            n[s[i]] += face;
            n[s[i + 1]] += face;
            n[s[i + 2]] += face;
        }
    }
    for (auto& v : n) v = SafeNormalize(v);
    SetNormals(std::move(n));
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from the first vertex rather than zero keeps the origin out of the box: x values 5
    // and 7 give 5 to 7, not 0 to 7.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (auto& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    // One empty submesh stays, as in a new mesh.
    _subMeshes.assign(1, {});
    _bounds = Bounds();
    _dirty = true;
}

// The result is built in local lists and moved in at the end, so this mesh may itself be one of
// the pieces.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& pieces, bool mergeSubMeshes,
                         bool useMatrices) {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    std::vector<std::vector<uint32_t>> subs;
    // One piece with a stream is enough to give it to the whole result; pieces lacking it get
    // defaults, which keeps the stream parallel to the vertices. If no piece has it, it stays
    // empty.
    bool anyNormals = false, anyUV = false, anyColors = false;
    for (auto& p : pieces) {
        if (!p.mesh) continue;
        anyNormals |= !p.mesh->_normals.empty();
        anyUV |= !p.mesh->_uv.empty();
        anyColors |= !p.mesh->_colors.empty();
    }
    if (mergeSubMeshes) subs.resize(1);
    for (auto& p : pieces) {
        if (!p.mesh) {
            Log::Warning("Mesh '" + name + "': a combine piece without a mesh was skipped");
            continue;
        }
        const Mesh& m = *p.mesh;
        if (p.subMeshIndex < 0 || p.subMeshIndex >= m.subMeshCount()) {
            Log::Warning("Mesh '" + name + "': combine piece '" + m.name + "' has no submesh " +
                         std::to_string(p.subMeshIndex));
            continue;
        }
        Matrix4x4 xf = useMatrices ? p.transform : Matrix4x4(1.0f);
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // turns the direction (1, 1, 0) into (0.5, 1, 0) before normalizing.
        glm::mat3 nxf = glm::transpose(glm::inverse(glm::mat3(xf)));
        bool flip = glm::determinant(glm::mat3(xf)) < 0.0f;  // a mirror turns faces inside out
        // Indices of this piece shift by the vertices already gathered: after 24 vertices, its
        // index 0 becomes 24. All the mesh's vertices are copied, even for one submesh, so this
        // shift is the only remapping needed.
        uint32_t base = static_cast<uint32_t>(v.size());
        for (size_t i = 0; i < m._vertices.size(); ++i) {
            v.push_back(Vector3(xf * Vector4(m._vertices[i], 1.0f)));
            if (anyNormals)
                n.push_back(i < m._normals.size() ? SafeNormalize(nxf * m._normals[i]) : Vector3(0, 1, 0));
            if (anyUV) uv.push_back(i < m._uv.size() ? m._uv[i] : Vector2(0.0f));
            if (anyColors) col.push_back(i < m._colors.size() ? m._colors[i] : Color::White());
        }
        // Skipped pieces add no submesh, so later ones move down: pieces A, none, C make C submesh
        // 1. The reference below is taken after this call because growing the list can move its
        // elements.
        if (!mergeSubMeshes) subs.emplace_back();
        auto& dst = subs.back();
        const auto& src = m._subMeshes[static_cast<size_t>(p.subMeshIndex)];
        for (size_t i = 0; i + 2 < src.size(); i += 3) {
            dst.push_back(base + src[i]);
            dst.push_back(base + (flip ? src[i + 2] : src[i + 1]));
            dst.push_back(base + (flip ? src[i + 1] : src[i + 2]));
        }
    }
    if (subs.empty()) subs.resize(1);
    _vertices = std::move(v);
    _normals = std::move(n);
    _uv = std::move(uv);
    _colors = std::move(col);
    _subMeshes = std::move(subs);
    RecalculateBounds();
    _dirty = true;
}

namespace {
// Bind's attribute offsets and stride follow this layout: 12 + 12 + 8 + 4 = 36 bytes a vertex.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};
// Adding 0.5 rounds to nearest instead of cutting off: 0.5 gives 128, and 1.0 gives 255.5, which
// still ends as 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

void Mesh::ReleaseGpu() const {
    // Only names of the live context may be deleted; a dead context took its own.
    if (_gpuGeneration == GraphicsDevice::Generation() && GraphicsDevice::Find()) {
        if (_vao) glDeleteVertexArrays(1, &_vao);
        if (_vbo) glDeleteBuffers(1, &_vbo);
        if (_ebo) glDeleteBuffers(1, &_ebo);
    }
    // Zeroed whether or not anything was deleted, so stale names can't be used again.
    _vao = _vbo = _ebo = 0;
    _gpuGeneration = 0;
}

unsigned Mesh::Bind() const {
    if (!GraphicsDevice::Find()) return 0;
    if (_gpuGeneration != GraphicsDevice::Generation()) {
        _vao = _vbo = _ebo = 0;  // names from an earlier context
        _dirty = true;
    }
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ebo);
        _gpuGeneration = GraphicsDevice::Generation();
    }
    // The vertex array must be bound before the uploads: it records the index buffer binding and
    // the attribute pointers set below, so later calls without changes need only this bind. It
    // stays bound on return.
    glBindVertexArray(_vao);
    if (_dirty) {
        std::vector<PackedVertex> packed(_vertices.size());
        for (size_t i = 0; i < _vertices.size(); ++i) {
            PackedVertex& p = packed[i];
            std::memcpy(p.position, &_vertices[i], sizeof p.position);
            Vector3 nrm = i < _normals.size() ? _normals[i] : Vector3(0, 1, 0);
            std::memcpy(p.normal, &nrm, sizeof p.normal);
            Vector2 t = i < _uv.size() ? _uv[i] : Vector2(0.0f);
            std::memcpy(p.uv, &t, sizeof p.uv);
            Color c = i < _colors.size() ? _colors[i] : Color::White();
            p.color[0] = ToByte(c.r); p.color[1] = ToByte(c.g);
            p.color[2] = ToByte(c.b); p.color[3] = ToByte(c.a);
        }
        std::vector<uint32_t> idx = triangles();
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                     packed.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(PackedVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, uv));
        glEnableVertexAttribArray(3);
        // GL_TRUE scales the bytes 0 to 255 back to 0 to 1 for the shader.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(PackedVertex, color));
        _dirty = false;
    }
    return _vao;
}

// With submeshes of 6, 3 and 12 indices, submesh 1 gives first 6 and count 3. An index that
// doesn't exist gives count 0.
void Mesh::SubMeshRange(int subMesh, uint32_t& first, uint32_t& count) const {
    first = 0;
    count = 0;
    for (int i = 0; i < subMeshCount(); ++i) {
        uint32_t n = static_cast<uint32_t>(_subMeshes[static_cast<size_t>(i)].size());
        if (i == subMesh) {
            count = n;
            return;
        }
        first += n;
    }
}

}  // namespace engine
