/*
 * Collects one view's meshes, outlines, particles and lines, then draws them all in a fixed order.
 * Begin stores the view and light and empties the queues, the draw methods only add to those
 * queues, and End sorts them and makes the GL calls. Meshes and materials are held as plain
 * pointers between queuing and End, so they must outlive it. Issue draws one queued mesh and uses
 * a DrawState shared across a pass to skip GL changes that would repeat the last draw's.
 */
#include "engine/render/GL.h"
#include "engine/render/FrameRenderer.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// Read right to left: world to camera, then the z flip, then the projection. A point 5 units ahead
// of the camera is at z = 5 in engine space and at z = -5 after the mirror, which is the side
// OpenGL projections look down.
Matrix4x4 ViewSettings::viewProjection() const { return projection * FrameRenderer::MirrorZ() * worldToCamera; }

// The negative determinant also reverses triangle winding on screen, which is why Issue takes
// clockwise as the front for ordinary matrices.
Matrix4x4 FrameRenderer::MirrorZ() { return glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)); }

Matrix4x4 FrameRenderer::Perspective(float fov, float aspect, float n, float f) {
    // A viewport with no height or width can give a useless aspect, and glm divides by it.
    if (aspect <= 0.0f) aspect = 1.0f;
    return glm::perspective(glm::radians(fov), aspect, n, f);
}

Matrix4x4 FrameRenderer::Orthographic(float size, float aspect, float n, float f) {
    if (aspect <= 0.0f) aspect = 1.0f;
    // With size 5 and aspect 2 the view spans -10 to 10 across and -5 to 5 up.
    return glm::ortho(-size * aspect, size * aspect, -size, size, n, f);
}

// Must come before the draw methods, since they work out depth from the view kept here.
void FrameRenderer::Begin(const ViewSettings& view, const LightSettings& light) {
    _view = view;
    _light = light;
    _viewProj = view.viewProjection();
    // The third column of the camera-to-world matrix is the camera's z axis in world space. It
    // points forward because the mirror is not part of worldToCamera.
    _viewForward = Vector3(glm::inverse(view.worldToCamera)[2]);
    _opaque.clear();
    _transparent.clear();
    _outlines.clear();
    _world.clear();
    _lines.clear();
    _drawCalls = 0;
    _vertices = 0;
}

void FrameRenderer::DrawMesh(const Mesh* mesh, int subMesh, const Material* material, const Matrix4x4& model) {
    if (!mesh || !material) return;
    uint32_t first = 0, count = 0;
    mesh->SubMeshRange(subMesh, first, count);
    // The whole mesh's vertex count goes with each submesh, so drawing two submeshes of a
    // 100-vertex mesh adds 200 to the frame's count.
    DrawMeshRange(mesh, first, count, mesh->vertexCount(), material, model);
}

void FrameRenderer::DrawMeshRange(const Mesh* mesh, uint32_t first, uint32_t count, int vertices,
                                  const Material* material, const Matrix4x4& model) {
    if (!mesh || !material || count == 0) return;
    Vector3 centre = Vector3(model * Vector4(mesh->bounds().center, 1.0f));
    // Distance along the view axis, not straight-line distance. With the camera at z = -10 looking
    // along +z, a centre at (3, 0, 5) has depth 15.
    float depth = glm::dot(centre - _view.cameraPosition, _viewForward);
    std::vector<Item>& queue = material->transparent ? _transparent : _opaque;
    // The submeshes of one renderer come in a row with one matrix: its normal
    // matrix is worked out once.
    glm::mat3 basis(model);
    // Only the newest item is compared, so the saving depends on equal matrices arriving one after
    // another in the same queue. The copy keeps the normal matrix and the mirrored flag;
    // everything else that can differ is overwritten.
    if (!queue.empty() && queue.back().model == model) {
        Item item = queue.back();
        item.mesh = mesh;
        item.first = first;
        item.count = count;
        item.vertices = vertices;
        item.material = material;
        item.depth = depth;
        queue.push_back(item);
        return;
    }
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // gives (0.5, 1, 1) for normals. A negative determinant means the matrix mirrors the mesh.
    queue.push_back({mesh, first, count, vertices, material, model, glm::transpose(glm::inverse(basis)),
                     glm::determinant(basis) < 0.0f, depth});
}

void FrameRenderer::DrawOutline(const Mesh* mesh, const Matrix4x4& model, const Color& color, float width) {
    if (!mesh || width <= 0.0f || color.a <= 0.0f) return;
    _outlines.push_back({mesh, model, color, width});
}

void FrameRenderer::DrawWorldTriangles(const Texture* texture, const std::vector<SpriteVertex>& vertices,
                                       BlendMode blend) {
    if (vertices.empty()) return;
    // The vertices are copied, so the caller may reuse its buffer before End.
    _world.push_back({texture, vertices, blend});
}

void FrameRenderer::DrawLines(const std::vector<LineVertex>& pairs) {
    for (auto& l : pairs) {
        SpriteVertex v;
        v.position = l.position;
        v.SetColor(l.color);
        _lines.push_back(v);
    }
}

// Draws one item, changing only the state that differs from what the DrawState records. An item
// whose program or vertex array is unavailable is skipped without being counted.
void FrameRenderer::Issue(const Item& item, DrawState& state) {
    auto* device = GraphicsDevice::Find();
    const std::string& shader = item.material->shader();
    const ShaderProgram* program = untexturedShaders && !item.material->hasTextures()
                                       ? device->UntexturedProgram(shader)
                                       : device->Program(shader);
    if (!program) return;
    unsigned vao = item.mesh->Bind();
    if (!vao) return;
    // Interned on the first draw and kept for the run, so later draws do no string lookups for
    // these uniforms.
    static const int kModel = Shader::PropertyToID("uModel"), kViewProj = Shader::PropertyToID("uViewProj"),
                     kNormal = Shader::PropertyToID("uNormalMatrix"),
                     kLightDirection = Shader::PropertyToID("uLightDirection"),
                     kLightColor = Shader::PropertyToID("uLightColor"), kAmbient = Shader::PropertyToID("uAmbient"),
                     kCamera = Shader::PropertyToID("uCameraPosition"), kTime = Shader::PropertyToID("uTime");
    // Uniform values belong to a program, so after a switch the model and material count as unset
    // even if the next item shares them with the last one.
    bool newProgram = program != state.program;
    if (newProgram) {
        program->Use();
        state.program = program;
        state.material = nullptr;
        state.model = nullptr;
    }
    // The view, the light and the time are the same for every draw of the view.
    if (std::find(state.framed.begin(), state.framed.end(), program) == state.framed.end()) {
        state.framed.push_back(program);
        program->SetById(kViewProj, _viewProj);
        program->SetById(kLightDirection, SafeNormalize(_light.direction));
        program->SetById(kLightColor,
                         Vector3(_light.color.r, _light.color.g, _light.color.b) * _light.intensity);
        program->SetById(kAmbient, Vector3(_light.ambient.r, _light.ambient.g, _light.ambient.b));
        program->SetById(kCamera, _view.cameraPosition);
        program->SetById(kTime, device->time);
    }
    // Matrices are compared by value, so separate items with equal matrices share one upload. The
    // stored pointer leads into the queue, which must not change while it is being drawn.
    if (!state.model || *state.model != item.model) {
        program->SetById(kModel, item.model);
        program->SetById(kNormal, item.normalMatrix);
        state.model = &item.model;
    }
    if (item.material != state.material) {
        item.material->Apply(*program);
        state.material = item.material;
    }
    int cull = item.material->doubleSided ? 0 : 1;
    if (cull != state.cull) {
        if (cull) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        state.cull = cull;
    }
    // A mirrored matrix turns the winding around.
    int front = item.mirrored ? GL_CCW : GL_CW;
    if (front != state.frontFace) {
        glFrontFace(static_cast<GLenum>(front));
        state.frontFace = front;
    }
    glBindVertexArray(vao);
    // The offset is in bytes: a first index of 6 becomes 24 with 32-bit indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(item.first) * sizeof(uint32_t)));
    ++_drawCalls;
    _vertices += item.vertices;
}

void FrameRenderer::End() {
    auto* device = GraphicsDevice::Find();
    // Each queued mesh, outline and world batch counts as one draw call here, while vertices are
    // summed for the mesh queues alone.
    if (!device) {
        _drawCalls = static_cast<int>(_opaque.size() + _transparent.size() + _outlines.size() + _world.size());
        for (const auto* queue : {&_opaque, &_transparent})
            for (const Item& item : *queue) _vertices += item.vertices;
        return;
    }
    const Rect& vp = _view.viewport;
    glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
               static_cast<GLsizei>(vp.height));
    // glClear ignores the viewport but obeys the scissor box, so this keeps the clear from wiping
    // other views in the same frame.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
              static_cast<GLsizei>(vp.height));
    GLbitfield clear = 0;
    if (_view.clearColor) {
        glClearColor(_view.background.r, _view.background.g, _view.background.b, _view.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (_view.clearDepth) {
        // glClear leaves depth untouched while depth writes are off.
        glDepthMask(GL_TRUE);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The sort must be stable: items of equal renderQueue keep submission order, so submeshes
    // sharing a matrix stay neighbours for Issue. Queues 2000, 1000, 2000 become 1000, then the
    // two 2000s as submitted.
    std::stable_sort(_opaque.begin(), _opaque.end(),
                     [](const Item& a, const Item& b) { return a.material->renderQueue < b.material->renderQueue; });
    DrawState state;
    for (auto& item : _opaque) Issue(item, state);

    if (!_outlines.empty()) {
        const ShaderProgram* program = device->Program("Outline");
        program->Use();
        program->Set("uViewProj", _viewProj);
        program->Set("uViewportSize", Vector2(vp.width, vp.height));
        // These calls bypass the DrawState, so what it records about culling and winding no longer
        // holds after this block.
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (auto& o : _outlines) {
            unsigned vao = o.mesh->Bind();
            if (!vao) continue;
            program->Set("uModel", o.model);
            program->Set("uCenter", o.mesh->bounds().center);
            program->Set("uWidth", o.width);
            program->Set("uColor", Vector4(o.color.r, o.color.g, o.color.b, o.color.a));
            // The grown hull's back faces only: the mesh itself stays in front.
            glFrontFace(glm::determinant(glm::mat3(o.model)) < 0.0f ? GL_CW : GL_CCW);
            glBindVertexArray(vao);
            uint32_t first = 0, count = 0;
            // The end of the last submesh is taken as the end of the index data, so one call from
            // index 0 covers the submeshes together. A last range of first 30, count 12 draws 42
            // indices.
            o.mesh->SubMeshRange(o.mesh->subMeshCount() - 1, first, count);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(first + count), GL_UNSIGNED_INT, nullptr);
            ++_drawCalls;
            _vertices += o.mesh->vertexCount();
        }
        glDisable(GL_BLEND);
    }

    if (!_transparent.empty()) {
        // renderQueue outranks distance. Within one queue the larger depth goes first, so an item
        // at 15 is drawn before one at 5 and the nearer one blends over it.
        std::stable_sort(_transparent.begin(), _transparent.end(), [](const Item& a, const Item& b) {
            if (a.material->renderQueue != b.material->renderQueue)
                return a.material->renderQueue < b.material->renderQueue;
            return a.depth > b.depth;
        });
        glEnable(GL_BLEND);
        // Alpha has its own factors so the target gathers coverage: source alpha 0.5 over 0 leaves
        // 0.5, where the colour factors would leave 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are still tested against opaque depth but write none, so they cannot
        // hide one another.
        glDepthMask(GL_FALSE);
        // The outlines changed the program and the culling in between.
        state.program = nullptr;
        // -1 matches no real setting, so the next Issue sets both again. The framed list stays,
        // since programs keep their view uniforms.
        state.cull = state.frontFace = -1;
        for (auto& item : _transparent) Issue(item, state);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Particles and lines are drawn with culling off, so their winding does not matter.
    glDisable(GL_CULL_FACE);
    if (!_world.empty()) {
        _batch.Begin(_viewProj, true);
        for (auto& w : _world) {
            _batch.SetBlendMode(w.blend);
            _batch.DrawTriangles(w.texture, w.vertices.data(), w.vertices.size());
        }
        _batch.End();
        _drawCalls += _batch.drawCalls();
        _vertices += _batch.verticesDrawn();
    }
    if (!_lines.empty()) {
        const ShaderProgram* program = device->Program("Sprite");
        program->Use();
        program->Set("uTransform", _viewProj);
        program->Set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, device->whiteTexture());
        // Lines need two vertices each, so an odd last one is left out: 5 vertices draw as 4.
        _lineGeometry.Draw(_lines.data(), _lines.size() - _lines.size() % 2, 1);
        ++_drawCalls;
        _vertices += static_cast<long>(_lines.size());
    }
    // Unbinding keeps later index buffer bindings from changing the last mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace engine
