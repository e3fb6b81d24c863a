#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/SpriteBatch.h"

#include <vector>

namespace engine {

class Material;
class Mesh;
class ShaderProgram;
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
    // Materials without textures drawn by their shader's untextured variant
    // (on unless the render options say otherwise).
    bool untexturedShaders = true;
    void DrawMesh(const Mesh* mesh, int subMesh, const Material* material, const Matrix4x4& model);
    // A run of a mesh's uploaded indices (offset and count in indices), such
    // as the parts of a combined mesh that are showing; `vertices` is what
    // the run covers, for the frame's count.
    void DrawMeshRange(const Mesh* mesh, uint32_t firstIndex, uint32_t indexCount, int vertices,
                       const Material* material, const Matrix4x4& model);
    void DrawOutline(const Mesh* mesh, const Matrix4x4& model, const Color& color, float widthPixels);
    // Triangles in world space (particles), drawn with blending after the meshes.
    void DrawWorldTriangles(const Texture* texture, const std::vector<SpriteVertex>& vertices,
                            BlendMode blend = BlendMode::Alpha);
    void DrawLines(const std::vector<LineVertex>& pairs);
    void End();

    const ViewSettings& view() const { return _view; }
    int drawCalls() const { return _drawCalls; }
    // Vertices the draw calls since Begin went through.
    long verticesDrawn() const { return _vertices; }

private:
    struct Item {
        const Mesh* mesh;
        uint32_t first, count;
        int vertices;
        const Material* material;
        Matrix4x4 model;
        glm::mat3 normalMatrix;
        bool mirrored;
        float depth;
    };
    // What the last draw left bound, so that the next one changes only what
    // differs (a frame of the same few materials repeats most of it).
    struct DrawState {
        const ShaderProgram* program = nullptr;
        const Material* material = nullptr;
        const Matrix4x4* model = nullptr;
        int cull = -1;       // -1 unknown, 0 off, 1 on
        int frontFace = -1;  // -1 unknown, else the GL enum
        std::vector<const ShaderProgram*> framed;  // programs with this view's uniforms set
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
    void Issue(const Item& item, DrawState& state);

    ViewSettings _view;
    LightSettings _light;
    Matrix4x4 _viewProj{1.0f};
    Vector3 _viewForward{0.0f, 0.0f, 1.0f};
    std::vector<Item> _opaque, _transparent;
    std::vector<Outline> _outlines;
    std::vector<WorldBatch> _world;
    std::vector<SpriteVertex> _lines;
    SpriteBatch _batch;
    DynamicGeometry _lineGeometry;
    int _drawCalls = 0;
    long _vertices = 0;
};

}  // namespace engine
