#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/core/Bounds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Mesh;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// How finely a built-in round shape is cut: segments around its axis and
// rings from pole to pole (a capsule's rings are those of its two caps
// together; a cylinder has none). Cubes, planes and quads have no detail.
struct PrimitiveDetail {
    int segments = 24;
    int rings = 16;
    static constexpr int kMinSegments = 3, kMaxSegments = 96;
    static constexpr int kMinRings = 2, kMaxRings = 64;
    bool operator==(const PrimitiveDetail&) const = default;
};

// One piece of a combine: a mesh (one submesh of it) and the matrix that
// places it in the combined mesh's space.
struct CombineInstance {
    const Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4 transform{1.0f};
};

// Triangle mesh on the CPU, uploaded to the GPU on first draw. Indices are
// always 32-bit. Front faces wind clockwise as seen by the camera, so a
// triangle's normal is cross(b - a, c - a).
class Mesh : public Asset {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) { name = std::move(meshName); }
    ~Mesh() override;


    // A shared built-in shape: cube 1 x 1 x 1, sphere of diameter 1, capsule and
    // cylinder 2 high and 1 wide (along y), plane 10 x 10 facing up (y), quad
    // 1 x 1 facing the camera (-z). Never destroy these.
    static Mesh* Primitive(PrimitiveType type);
    // The same shape cut as finely as `detail` says (brought within its
    // limits); the full detail is the shape above.
    static Mesh* Primitive(PrimitiveType type, PrimitiveDetail detail);
    // The detail that looks round on screen for a shape `worldSize` units
    // across at the shop's and levels' camera distances: a character's head
    // or a product needs far fewer vertices than a machine-sized dome.
    static PrimitiveDetail DetailForSize(float worldSize);
    // "Cube", "Sphere", ... -> true and the type.
    static bool PrimitiveFromName(const std::string& name, PrimitiveType& out);

    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector3>& normals() const { return _normals; }
    const std::vector<Vector2>& uv() const { return _uv; }
    const std::vector<Color>& colors() const { return _colors; }
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    int vertexCount() const { return static_cast<int>(_vertices.size()); }

    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    void SetSubMeshCount(int count);
    // Indices of a submesh; triangles out of range are refused with an error.
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    const std::vector<uint32_t>& GetTriangles(int subMesh) const;
    // Every submesh's indices, in submesh order.
    std::vector<uint32_t> triangles() const;

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return _bounds; }
    void Clear();

    // Replaces this mesh with the pieces, transformed by their matrices. With
    // mergeSubMeshes one submesh results, else one per piece.
    void CombineMeshes(const std::vector<CombineInstance>& pieces, bool mergeSubMeshes = true,
                       bool useMatrices = true);

    // GPU side (renderer only). Uploads when the data or the GL context changed;
    // returns the vertex array object, 0 without graphics.
    unsigned Bind() const;
    // Offset (in indices) and count of a submesh in the uploaded index buffer.
    void SubMeshRange(int subMesh, uint32_t& first, uint32_t& count) const;

private:
    void ReleaseGpu() const;

    std::vector<Vector3> _vertices, _normals;
    std::vector<Vector2> _uv;
    std::vector<Color> _colors;
    std::vector<std::vector<uint32_t>> _subMeshes{1};
    Bounds _bounds;

    mutable unsigned _vao = 0, _vbo = 0, _ebo = 0;
    mutable uint64_t _gpuGeneration = 0;
    mutable bool _dirty = true;
};

}  // namespace engine
