#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/SpriteBatch.h"

#include <vector>

namespace engine {

class Material;
class Mesh;
class Texture;

// One camera's view of the world. Engine space is left-handed (z forward);
// the projection is OpenGL's, applied after the z mirror.
struct ViewSettings {
    Matrix4x4 worldToCamera{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 cameraPosition{0.0f};
    Rect viewport;  // frame pixels, origin bottom-left
    bool clearColor = true;
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
    bool clearDepth = true;

    Matrix4x4 viewProjection() const;
};

struct LightSettings {
    Vector3 direction = SafeNormalize(Vector3(0.3f, -1.0f, 0.5f));  // the way the light travels
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
};

struct LineVertex {
    Vector3 position;
    Color color;
};

// Draws one view: clears, draws opaque meshes in submission order, then
// outlines, then transparent meshes back to front, then particles and lines.
// Without a graphics device it only counts what it was given.
class FrameRenderer {
public:
    static Matrix4x4 MirrorZ();
    // Vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    // `size` is half the view's height in world units.
    static Matrix4x4 Orthographic(float size, float aspect, float nearPlane, float farPlane);

    void Begin(const ViewSettings& view, const LightSettings& light);
    void DrawMesh(const Mesh* mesh, int subMesh, const Material* material, const Matrix4x4& model);
    void DrawOutline(const Mesh* mesh, const Matrix4x4& model, const Color& color, float widthPixels);
    // Triangles in world space (particles), drawn with blending after the meshes.
    void DrawWorldTriangles(const Texture* texture, const std::vector<SpriteVertex>& vertices,
                            BlendMode blend = BlendMode::Alpha);
    void DrawLines(const std::vector<LineVertex>& pairs);
    void End();

    const ViewSettings& view() const { return _view; }
    int drawCalls() const { return _drawCalls; }

private:
    struct Item {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        Matrix4x4 model;
        float depth;
    };
    struct Outline {
        const Mesh* mesh;
        Matrix4x4 model;
        Color color;
        float width;
    };
    struct WorldBatch {
        const Texture* texture;
        std::vector<SpriteVertex> vertices;
        BlendMode blend;
    };
    void Issue(const Item& item);

    ViewSettings _view;
    LightSettings _light;
    Matrix4x4 _viewProj{1.0f};
    std::vector<Item> _opaque, _transparent;
    std::vector<Outline> _outlines;
    std::vector<WorldBatch> _world;
    std::vector<SpriteVertex> _lines;
    SpriteBatch _batch;
    DynamicGeometry _lineGeometry;
    int _drawCalls = 0;
};

}  // namespace engine
