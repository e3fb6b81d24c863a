/*
 * Generates the built-in shapes and hands them out from one shared cache. Primitive first brings
 * the detail within its limits, then looks up the shape; on a miss a Make function fills a Builder
 * with vertices and triangles, and Finish turns that into a Mesh. Round shapes come from a profile
 * revolved about y, flat ones from quads. Winding is settled in Tri from the vertex normals, so
 * the shape functions need not care about corner direction.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>

namespace engine {
namespace {

// Add grows v, n and uv together, so one index serves all three. Finish moves the lists out, so a
// builder makes one mesh.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;

    uint32_t Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // Winds the triangle so that it faces along its vertices' normals.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        // The plane's first triangle steps along +x and then +z, so its cross product points down
        // while its normals point up, and b and c swap.
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        // The swap leaves face pointing the old way, but only its length matters here. At a
        // sphere's bottom pole the radius is 0, so two corners coincide and the triangle is
        // dropped.
        if (glm::dot(face, face) == 0.0f) return;  // degenerate (sphere poles)
        idx.insert(idx.end(), {a, b, c});
    }
    // Corners go around the quad in order, since it is split along a to c. If one half collapses
    // at a pole, the other still stands.
    void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A surface of revolution about y: profile points (radius, y, normal in the
    // radial plane), `segments` around.
    void Revolve(const std::vector<std::array<float, 4>>& profile, int segments, float vStart, float vEnd) {
        uint32_t base = static_cast<uint32_t>(v.size());
        int rows = static_cast<int>(profile.size());
        for (int r = 0; r < rows; ++r) {
            auto [radius, y, nr, ny] = profile[static_cast<size_t>(r)];
            // Dividing by rows - 1 means a profile needs at least two points.
            float tv = vStart + (vEnd - vStart) * static_cast<float>(r) / static_cast<float>(rows - 1);
            // The last column repeats the first one's position with u = 1; sharing the vertices
            // would make the texture run backwards across the last segment. So 24 segments take 25
            // columns.
            for (int s = 0; s <= segments; ++s) {
                float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
                float cx = std::cos(a), sz = std::sin(a);
                Add({radius * cx, y, radius * sz}, SafeNormalize(Vector3(nr * cx, ny, nr * sz)),
                    {static_cast<float>(s) / static_cast<float>(segments), tv});
            }
        }
        int stride = segments + 1;
        for (int r = 0; r + 1 < rows; ++r)
            for (int s = 0; s < segments; ++s) {
                // With 24 segments the stride is 25, so row 1, segment 2 joins vertices 27, 28, 53
                // and 52, counted from base.
                uint32_t a = base + static_cast<uint32_t>(r * stride + s);
                QuadIdx(a, a + 1, a + 1 + static_cast<uint32_t>(stride), a + static_cast<uint32_t>(stride));
            }
    }
    // The disc has vertices of its own, with flat normals, so a cylinder's rim stays a hard edge.
    // The sign of ny decides which way it faces.
    void Disc(float y, float radius, float ny, int segments) {
        uint32_t centre = Add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(v.size());
        for (int s = 0; s <= segments; ++s) {
            float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
            Add({radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0},
                {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int s = 0; s < segments; ++s)
            Tri(centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1);
    }
    std::unique_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_unique<Mesh>(name);
        // Vertices must be set before triangles, or SetTriangles would refuse each index as out of
        // range.
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(idx));
        return mesh;
    }
};

// Each face has four vertices of its own, 24 in all, because corners shared between faces could
// not hold separate normals and uvs.
std::unique_ptr<Mesh> MakeCube() {
    Builder b;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& nrm : axes) {
        // u must not be parallel to the normal, or the cross product below would be zero; the top
        // and bottom faces therefore use x.
        Vector3 u = std::abs(nrm.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 w = glm::cross(nrm, u);
        Vector3 c = nrm * 0.5f;
        uint32_t a = b.Add(c - u * 0.5f - w * 0.5f, nrm, {0, 0});
        uint32_t d = b.Add(c + u * 0.5f - w * 0.5f, nrm, {1, 0});
        uint32_t e = b.Add(c + u * 0.5f + w * 0.5f, nrm, {1, 1});
        uint32_t f = b.Add(c - u * 0.5f + w * 0.5f, nrm, {0, 1});
        b.QuadIdx(a, d, e, f);
    }
    return b.Finish("Cube");
}

std::unique_ptr<Mesh> MakeSphere(PrimitiveDetail d) {
    Builder b;
    std::vector<std::array<float, 4>> profile;
    const int rings = d.rings;
    for (int r = 0; r <= rings; ++r) {
        float t = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the bottom
        float y = -std::cos(t), rad = std::sin(t);
        // On a sphere about the origin the normal is the unit direction, and the position is half
        // of it. At ring 8 of 16, t is a quarter turn past the bottom: radius 0.5, height 0.
        profile.push_back({rad * 0.5f, y * 0.5f, rad, y});
    }
    b.Revolve(profile, d.segments, 0.0f, 1.0f);
    return b.Finish("Sphere");
}

std::unique_ptr<Mesh> MakeCylinder(PrimitiveDetail d) {
    Builder b;
    b.Revolve({{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, d.segments, 0.0f, 1.0f);
    b.Disc(1.0f, 0.5f, 1.0f, d.segments);
    b.Disc(-1.0f, 0.5f, -1.0f, d.segments);
    return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> MakeCapsule(PrimitiveDetail d) {
    Builder b;
    std::vector<std::array<float, 4>> profile;
    // Each cap gets half the rings, rounded down, and at least one: 7 rings give 3 a cap.
    const int cap = std::max(1, d.rings / 2);
    for (int r = 0; r <= cap; ++r) {  // bottom half sphere
        float t = Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(cap);
        float y = -std::cos(t), rad = std::sin(t);
        profile.push_back({rad * 0.5f, -0.5f + y * 0.5f, rad, y});
    }
    // The equator is added a second time, now at y = 0.5 instead of -0.5. The band Revolve draws
    // between the two rows is the capsule's straight side.
    for (int r = 0; r <= cap; ++r) {  // top half sphere
        float t = Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(cap);
        float y = -std::cos(t), rad = std::sin(t);
        profile.push_back({rad * 0.5f, 0.5f + y * 0.5f, rad, y});
    }
    b.Revolve(profile, d.segments, 0.0f, 1.0f);
    return b.Finish("Capsule");
}

// Neighbouring cells share vertices: 10 cells a side make 11 x 11 = 121 vertices and 200
// triangles. The quad flag picks the xy plane facing -z instead of the xz plane facing up.
std::unique_ptr<Mesh> MakeGrid(const char* name, float size, int cells, bool quad) {
    Builder b;
    uint32_t base = 0;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(cells);
            float w = static_cast<float>(j) / static_cast<float>(cells);
            if (quad)
                b.Add({(u - 0.5f) * size, (w - 0.5f) * size, 0.0f}, {0, 0, -1}, {u, w});
            else
                b.Add({(u - 0.5f) * size, 0.0f, (w - 0.5f) * size}, {0, 1, 0}, {u, w});
        }
    uint32_t stride = static_cast<uint32_t>(cells + 1);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            uint32_t a = base + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
            b.QuadIdx(a, a + 1, a + 1 + stride, a + stride);
        }
    return b.Finish(name);
}

}  // namespace

Mesh* Mesh::Primitive(PrimitiveType type) { return Primitive(type, PrimitiveDetail{}); }

Mesh* Mesh::Primitive(PrimitiveType type, PrimitiveDetail d) {
    bool round = type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
    // The detail is settled before the lookup so that equal shapes share one entry: 200 segments
    // and 96 find the same sphere. Rings of a cylinder and any detail of a flat shape become 0, as
    // they change nothing.
    if (round) {
        d.segments = std::clamp(d.segments, PrimitiveDetail::kMinSegments, PrimitiveDetail::kMaxSegments);
        d.rings = type == PrimitiveType::Cylinder ? 0
                                                  : std::clamp(d.rings, PrimitiveDetail::kMinRings,
                                                               PrimitiveDetail::kMaxRings);
    } else {
        d = {0, 0};
    }
    // Built once a shape and detail and kept for the whole run (never freed,
    // so no teardown order issue at exit): every renderer of a shape shares
    // it. The details are bounded above, so this stays small.
    static auto* meshes = new std::map<std::tuple<int, int, int>, Mesh*>();
    // A missing key inserts a null pointer, and the reference lets the switch fill that entry in
    // place. release() hands the mesh over to the cache.
    Mesh*& slot = (*meshes)[{static_cast<int>(type), d.segments, d.rings}];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Cube: slot = MakeCube().release(); break;
            case PrimitiveType::Sphere: slot = MakeSphere(d).release(); break;
            case PrimitiveType::Capsule: slot = MakeCapsule(d).release(); break;
            case PrimitiveType::Cylinder: slot = MakeCylinder(d).release(); break;
            case PrimitiveType::Plane: slot = MakeGrid("Plane", 10.0f, 10, false).release(); break;
            case PrimitiveType::Quad: slot = MakeGrid("Quad", 1.0f, 1, true).release(); break;
        }
    }
    return slot;
}

PrimitiveDetail Mesh::DetailForSize(float worldSize) {
    // Where the game's cameras stand, a unit is some 90 pixels on a phone held
    // upright. A 16-sided outline strays from the true circle by 2 % of the
    // radius, a third of a pixel on a head 0.36 units across; two spheres
    // that cut each other (a head and its hair) show the cut line's facets
    // first, so the rings stay close to the segments.
    if (worldSize <= 0.2f) return {10, 6};
    if (worldSize <= 0.6f) return {16, 10};
    if (worldSize <= 1.0f) return {20, 14};
    // Above one unit the default detail applies, so large shapes share the mesh that
    // Primitive(type) returns.
    return {};
}

// The match is exact and case-sensitive, so "cube" fails; out is then left untouched.
bool Mesh::PrimitiveFromName(const std::string& n, PrimitiveType& out) {
    static const std::pair<const char*, PrimitiveType> names[] = {
        {"Sphere", PrimitiveType::Sphere},     {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder}, {"Cube", PrimitiveType::Cube},
        {"Plane", PrimitiveType::Plane},       {"Quad", PrimitiveType::Quad}};
    for (auto& [name, type] : names)
        if (n == name) {
            out = type;
            return true;
        }
    return false;
}

}  // namespace engine
