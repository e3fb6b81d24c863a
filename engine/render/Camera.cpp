/*
 * Enters cameras in the current world's RenderSystem, picks the main one and converts points
 * between world, viewport and screen space. The screen conversions go through the viewport ones,
 * with pixelRect supplying the offset and scale. Camera space here has z growing forward, and
 * MirrorZ turns it round just before projection. Matrices and pixel sizes are worked out afresh on
 * each call from the transform, the screen size and the public fields, so a changed field counts
 * from the next call on.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

void Camera::Describe(TypeInfo<Camera>& t) {
    t.Base<Behaviour>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("renderType", &Camera::renderType)
        .Field("cameraStack", &Camera::cameraStack)
        .Property<Vector4>("rect", &Camera::viewportRect, &Camera::SetViewportRect);
}

void Camera::OnEnable() { World::Current().GetSystem<RenderSystem>().Add(this); }
// Unlike OnEnable, this accepts a missing world or render system: there is then no list to leave.
void Camera::OnDisable() {
    if (auto* s = World::HasCurrent() ? World::Current().FindSystem<RenderSystem>() : nullptr) s->Remove(this);
}

// The list is returned by value, so enabling or disabling cameras while looping over it does not
// disturb the loop.
std::vector<Camera*> Camera::allCameras() {
    if (!World::HasCurrent()) return {};
    auto* s = World::Current().FindSystem<RenderSystem>();
    return s ? s->cameras() : std::vector<Camera*>{};
}

Camera* Camera::main() {
    auto cams = allCameras();
    // The tag outranks depth and render type, so a tagged overlay camera is returned too.
    for (Camera* c : cams)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    // The strict comparison keeps the earlier of two equals: depths 1, 0, 0 give the second
    // camera.
    Camera* best = nullptr;
    for (Camera* c : cams)
        if (c->renderType == CameraRenderType::Base && (!best || c->depth < best->depth)) best = c;
    return best;
}

// The edges are clamped, not the size: x 0.5 with width 1 on an 800 pixel screen covers 400 to
// 800.
Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float x0 = Mathf::Clamp01(rect.xMin()), x1 = Mathf::Clamp01(rect.xMax());
    float y0 = Mathf::Clamp01(rect.yMin()), y1 = Mathf::Clamp01(rect.yMax());
    return Rect::MinMax(x0 * w, y0 * h, x1 * w, y1 * h);
}
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// The pose leaves out the transform's scale, so view z stays a distance in world units.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    Matrix4x4 pose = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

Matrix4x4 Camera::projectionMatrix() const {
    // Zero or swapped planes would give an empty or reversed depth range. Near 0.3 with far 0.1,
    // for example, makes far 0.301.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    return orthographic ? FrameRenderer::Orthographic(orthographicSize, aspect(), n, f)
                        : FrameRenderer::Perspective(fieldOfView, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * FrameRenderer::MirrorZ() * view;
    // In perspective, w reaches 0 level with the camera, and the floor avoids dividing by it.
    // Points behind the camera can still land inside 0..1, so callers must check z as well.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f, z = vp.z;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, z};
    } else {
        // Half the view's height at distance z is z * tan(fov / 2): 60 degrees at 10 units gives
        // about 5.77. At z = 0 every viewport point falls on the camera itself.
        float ty = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {nx * z * ty * aspect(), ny * z * ty, z};
    }
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(local, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    Rect r = pixelRect();
    // A viewport without width or height yields 0, its left or bottom edge, instead of a division
    // by zero.
    float vx = r.width > 0 ? (s.x - r.x) / r.width : 0.0f;
    float vy = r.height > 0 ? (s.y - r.y) / r.height : 0.0f;
    return ViewportToWorldPoint({vx, vy, s.z});
}

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    float n = std::max(nearClipPlane, 1e-4f);
    // Two points on one line of sight, a unit apart in depth, give the direction in both
    // projections: parallel rays in orthographic, spreading ones in perspective. The z passed in
    // is ignored.
    Vector3 a = ViewportToWorldPoint({vp.x, vp.y, n});
    Vector3 b = ViewportToWorldPoint({vp.x, vp.y, n + 1.0f});
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    Rect r = pixelRect();
    float vx = r.width > 0 ? (s.x - r.x) / r.width : 0.0f;
    float vy = r.height > 0 ? (s.y - r.y) / r.height : 0.0f;
    return ViewportPointToRay({vx, vy, 0.0f});
}

}  // namespace engine

ENGINE_COMPONENT(engine::Camera)
