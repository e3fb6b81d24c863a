/*
 * Turns a fill method, origin and amount into a small triangle mesh in the unit square, and
 * translates origins between numbers and names. Straight fills become one quad; a partial radial
 * fill becomes a fan around the centre with extra points at the corners it sweeps past. The name
 * tables, the origin enums and the radial start angles share one numbering, so they must change
 * together.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ClampFillAmount(float amount) {
    // Tested first because NaN fails every comparison and could pass through a clamp unchanged.
    if (std::isnan(amount)) return 0.0f;
    return Mathf::Clamp01(amount);
}

namespace {

constexpr std::array<const char*, 2> kHorizontalOrigins{"Left", "Right"};
constexpr std::array<const char*, 2> kVerticalOrigins{"Bottom", "Top"};
constexpr std::array<const char*, 4> kRadialOrigins{"Bottom", "Right", "Top", "Left"};

// A value outside the enum gives an empty list, which the callers turn into a count of 0, a null
// name or -1.
std::vector<const char*> OriginNames(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal: return {kHorizontalOrigins.begin(), kHorizontalOrigins.end()};
        case FillMethod::Vertical: return {kVerticalOrigins.begin(), kVerticalOrigins.end()};
        case FillMethod::Radial360: return {kRadialOrigins.begin(), kRadialOrigins.end()};
    }
    return {};
}

// Corners go counter-clockwise from the lower left, and both triangles share the diagonal from min
// to max. Indices start at the current point count, so a quad can follow existing points.
void AddQuad(FillMesh& mesh, Vector2 min, Vector2 max) {
    auto base = static_cast<uint16_t>(mesh.points.size());
    mesh.points.insert(mesh.points.end(), {min, {max.x, min.y}, max, {min.x, max.y}});
    mesh.triangles.insert(mesh.triangles.end(),
                          {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3)});
}

// The point where a ray from the centre at `degrees` leaves the unit square.
Vector2 EdgePoint(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(r), std::sin(r)};
    // Dividing by the larger component stretches the ray to the square's edge: 45 degrees gives
    // (1, 1) and 0 degrees gives (1, 0.5). A unit vector's larger component is at least about 0.7,
    // so this can't divide by zero.
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return Vector2(0.5f) + d * (0.5f / m);
}

}  // namespace

int FillOriginCount(FillMethod method) { return static_cast<int>(OriginNames(method).size()); }

const char* FillOriginName(FillMethod method, int origin) {
    std::vector<const char*> names = OriginNames(method);
    return origin >= 0 && origin < static_cast<int>(names.size()) ? names[origin] : nullptr;
}

int FillOriginByName(FillMethod method, std::string_view name) {
    std::vector<const char*> names = OriginNames(method);
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

std::string FillOriginList(FillMethod method) {
    std::string list;
    for (const char* n : OriginNames(method)) list += (list.empty() ? "" : ", ") + std::string(n);
    return list;
}

FillMesh BuildFillMesh(FillMethod method, int origin, bool clockwise, float amount) {
    FillMesh mesh;
    amount = ClampFillAmount(amount);
    // An empty fill has no points or triangles at all.
    if (amount <= 0.0f) return mesh;
    switch (method) {
        case FillMethod::Horizontal:
            // From the right, an amount of 0.25 covers x from 0.75 to 1. Any origin other than 1
            // fills from the left.
            if (origin == 1) AddQuad(mesh, {1.0f - amount, 0.0f}, {1.0f, 1.0f});
            else AddQuad(mesh, {0.0f, 0.0f}, {amount, 1.0f});
            return mesh;
        case FillMethod::Vertical:
            if (origin == 1) AddQuad(mesh, {0.0f, 1.0f - amount}, {1.0f, 1.0f});
            else AddQuad(mesh, {0.0f, 0.0f}, {1.0f, amount});
            return mesh;
        case FillMethod::Radial360:
            break;
    }
    // At a full turn the first and last rays would coincide, so a plain quad stands in for the
    // fan.
    if (amount >= 1.0f) {
        AddQuad(mesh, {0.0f, 0.0f}, {1.0f, 1.0f});
        return mesh;
    }
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    float start = kStart[(origin >= 0 && origin < 4) ? origin : 0];
    // Angles grow counter-clockwise with y up, hence the minus for clockwise.
    float direction = clockwise ? -1.0f : 1.0f;
    float sweep = 360.0f * amount;

    // Distances in degrees from the start, along the sweep. Corners passed need their own points,
    // or the outline would cut straight across them. Clockwise from the top with amount 0.25, the
    // sweep is 90 and only the corner at 45 degrees falls inside, giving offsets 0, 45, 90 and
    // edge points (0.5, 1), (1, 1), (1, 0.5).
    std::vector<float> offsets{0.0f};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float off = Mathf::Repeat(direction * (corner - start), 360.0f);
        // Strict bounds leave out a corner that lies exactly on the start or end ray, which
        // already has a point.
        if (off > 0.0f && off < sweep) offsets.push_back(off);
    }
    // Sorting puts the corners in sweep order, as the loop's order fits neither every origin nor
    // both directions. The sweep exceeds every kept offset, so it goes on the end.
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);

    mesh.points.push_back({0.5f, 0.5f});
    for (float off : offsets) mesh.points.push_back(EdgePoint(start + direction * off));
    for (size_t k = 1; k + 1 < mesh.points.size(); ++k) {
        // Keep every triangle counter-clockwise for renderers that cull.
        uint16_t a = static_cast<uint16_t>(k), b = static_cast<uint16_t>(k + 1);
        if (clockwise) std::swap(a, b);
        mesh.triangles.insert(mesh.triangles.end(), {0, a, b});
    }
    return mesh;
}

float FillMeshArea(const FillMesh& mesh) {
    float area = 0.0f;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        Vector2 a = mesh.points[mesh.triangles[t]], b = mesh.points[mesh.triangles[t + 1]],
                c = mesh.points[mesh.triangles[t + 2]];
        // The absolute value makes winding irrelevant, and overlapping triangles would count
        // twice. The radial example with amount 0.25 adds two triangles of 0.125.
        area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

}  // namespace engine
