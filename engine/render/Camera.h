#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Ray.h"
#include "engine/core/Rect.h"
#include "engine/scene/FieldTraits.h"

#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class CameraRenderType { Base, Overlay };

template <> struct EnumNames<CameraClearFlags> {
    static constexpr std::array<const char*, 4> names{"Skybox", "SolidColor", "Depth", "Nothing"};
};
template <> struct EnumNames<CameraRenderType> {
    static constexpr std::array<const char*, 2> names{"Base", "Overlay"};
};

// A view of the world drawn into the frame. Base cameras draw in order of
// `depth`; overlay cameras draw only through a base camera's stack, after it,
// over its image (depth cleared, colour kept).
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // the sky is the background colour
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    LayerMask cullingMask{0xFFFFFFFFu};
    CameraRenderType renderType = CameraRenderType::Base;
    Rect rect{0, 0, 1, 1};  // normalised viewport
    std::vector<Ref<Camera>> cameraStack;  // overlay cameras, drawn in this order

    static void Describe(TypeInfo<Camera>& t);
    // The viewport as designer data: [x, y, width, height] in 0..1.
    Vector4 viewportRect() const { return {rect.x, rect.y, rect.width, rect.height}; }
    void SetViewportRect(const Vector4& r) { rect = {r.x, r.y, r.z, r.w}; }

    // The enabled camera tagged "MainCamera" (first enabled); without one, the
    // first enabled base camera of the lowest depth; null when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // Viewport in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;  // engine space, no scale
    Matrix4x4 projectionMatrix() const;      // OpenGL clip from the z-mirrored camera space

    // Screen pixels (origin bottom-left) and, in z, the distance in front of
    // the camera along its forward axis (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
