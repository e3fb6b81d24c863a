#pragma once
#include "engine/core/Math.h"
#include "engine/render/FrameRenderer.h"

#include <vector>

namespace engine {

// Lines, rays, boxes and spheres drawn over the scene for a while, in
// development builds (Application::isDebugBuild) or when switched on.
// A duration of 0 shows the shape for one frame.
class DebugDraw {
public:
    static void DrawLine(const Vector3& a, const Vector3& b, const Color& color = Color::White(), float duration = 0.0f);
    static void DrawRay(const Vector3& origin, const Vector3& direction, const Color& color = Color::White(),
                        float duration = 0.0f);
    static void DrawWireCube(const Vector3& centre, const Vector3& size, const Color& color = Color::White(),
                             float duration = 0.0f, const Matrix4x4& matrix = Matrix4x4(1.0f));
    static void DrawWireSphere(const Vector3& centre, float radius, const Color& color = Color::White(),
                               float duration = 0.0f, const Matrix4x4& matrix = Matrix4x4(1.0f));

    // Solid shapes (drawn unlit, blended by the colour's alpha).
    static void DrawCube(const Vector3& centre, const Vector3& size, const Color& color = Color::White(),
                         float duration = 0.0f, const Matrix4x4& matrix = Matrix4x4(1.0f));
    static void DrawSphere(const Vector3& centre, float radius, const Color& color = Color::White(),
                           float duration = 0.0f, const Matrix4x4& matrix = Matrix4x4(1.0f));
    struct Solid {
        bool sphere = false;
        Matrix4x4 model{1.0f};
        Color color;
        float remaining = 0.0f;
        bool shown = false;
    };
    static const std::vector<Solid>& Solids();

    static bool enabled();
    static void SetEnabled(bool on);

    // Renderer side: the lines to draw now, as pairs.
    static const std::vector<LineVertex>& Lines();
    // Drops what has been shown long enough (once a frame, real time).
    static void Advance(float unscaledDeltaTime);
    static void Clear();
    static size_t lineCount();
};

}  // namespace engine
