/*
 * Collects debug lines and solid shapes in one shared state until their time runs out. Wire shapes
 * are broken up into DrawLine calls, while solids are kept as a model matrix and a colour. The
 * renderer reads Lines() and Solids() first and calls Advance() afterwards; the other way round,
 * shapes of duration 0 would be dropped before they were drawn. No lock guards the state.
 */
#include "engine/render/DebugDraw.h"

#include "engine/core/Application.h"
#include "engine/core/RunState.h"

#include <glm/gtc/matrix_transform.hpp>

#include <optional>

namespace engine {
namespace {
struct Line {
    LineVertex a, b;
    float remaining;
    bool shown = false;
};
struct State {
    std::vector<Line> lines;
    // Vertex list that Lines() refills, kept here so its memory is reused from frame to frame.
    std::vector<LineVertex> flat;
    std::vector<DebugDraw::Solid> solids;
    // Empty until SetEnabled is called, which is different from false: while empty, the build type
    // decides.
    std::optional<bool> enabled;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool DebugDraw::enabled() { return S().enabled.value_or(Application::isDebugBuild()); }
void DebugDraw::SetEnabled(bool on) { S().enabled = on; }

void DebugDraw::DrawLine(const Vector3& a, const Vector3& b, const Color& color, float duration) {
    if (!enabled()) return;
    // Negative durations count as 0. Lines sent while drawing is off are not stored, so switching
    // it on later does not bring them up.
    S().lines.push_back({{a, color}, {b, color}, duration < 0.0f ? 0.0f : duration});
}

void DebugDraw::DrawRay(const Vector3& o, const Vector3& d, const Color& color, float duration) {
    DrawLine(o, o + d, color, duration);
}

void DebugDraw::DrawWireCube(const Vector3& c, const Vector3& size, const Color& color, float duration,
                             const Matrix4x4& m) {
    if (!enabled()) return;
    Vector3 h = size * 0.5f;
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the side on x, y and z: corner 5 (binary 101) is +x, -y, +z.
        Vector3 p = c + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corner[i] = Vector3(m * Vector4(p, 1.0f));
    }
    // Each edge joins corners whose numbers differ in one bit: four along x, then four along y,
    // then four along z.
    static const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (auto& e : edges) DrawLine(corner[e[0]], corner[e[1]], color, duration);
}

void DebugDraw::DrawWireSphere(const Vector3& c, float r, const Color& color, float duration, const Matrix4x4& m) {
    if (!enabled()) return;
    const int n = 24;
    // One circle around each axis, 24 segments each, so a sphere costs 72 lines.
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i < n; ++i) {
            float a0 = Mathf::PI * 2.0f * static_cast<float>(i) / n, a1 = Mathf::PI * 2.0f * static_cast<float>(i + 1) / n;
            auto at = [&](float a) {
                Vector3 p(0.0f);
                p[(axis + 1) % 3] = std::cos(a) * r;
                p[(axis + 2) % 3] = std::sin(a) * r;
                return Vector3(m * Vector4(c + p, 1.0f));
            };
            DrawLine(at(a0), at(a1), color, duration);
        }
    }
}

void DebugDraw::DrawCube(const Vector3& c, const Vector3& size, const Color& color, float duration, const Matrix4x4& m) {
    if (!enabled()) return;
    Matrix4x4 model = m * glm::scale(glm::translate(Matrix4x4(1.0f), c), size);
    S().solids.push_back({false, model, color, duration < 0.0f ? 0.0f : duration});
}

void DebugDraw::DrawSphere(const Vector3& c, float r, const Color& color, float duration, const Matrix4x4& m) {
    if (!enabled()) return;
    // The scale is the diameter, which suits a sphere mesh of diameter 1.
    Matrix4x4 model = m * glm::scale(glm::translate(Matrix4x4(1.0f), c), Vector3(r * 2.0f));
    S().solids.push_back({true, model, color, duration < 0.0f ? 0.0f : duration});
}

const std::vector<DebugDraw::Solid>& DebugDraw::Solids() { return S().solids; }

// The result is the shared buffer, valid as it stands until the next call rebuilds it.
const std::vector<LineVertex>& DebugDraw::Lines() {
    auto& s = S();
    s.flat.clear();
    for (auto& l : s.lines) {
        s.flat.push_back(l.a);
        s.flat.push_back(l.b);
    }
    return s.flat;
}

// With dt 0.02, a duration of 0.05 leaves 0.03, 0.01, then -0.01, so the shape goes at the third
// call.
void DebugDraw::Advance(float dt) {
    auto& s = S();
    for (auto& l : s.lines) {
        l.remaining -= dt;
        l.shown = true;
    }
    std::erase_if(s.lines, [](const Line& l) { return l.shown && l.remaining <= 0.0f; });
    for (auto& x : s.solids) {
        x.remaining -= dt;
        x.shown = true;
    }
    std::erase_if(s.solids, [](const Solid& x) { return x.shown && x.remaining <= 0.0f; });
}

// The on/off choice survives this; only replacing the whole State resets it.
void DebugDraw::Clear() {
    S().lines.clear();
    S().solids.clear();
}
size_t DebugDraw::lineCount() { return S().lines.size(); }

}  // namespace engine

// Shapes left showing and the switch belong to one game, not the next.
ENGINE_RUN_STATE([] { engine::S() = engine::State{}; })
