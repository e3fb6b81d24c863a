#include "engine/render/GL.h"
#include "engine/render/FrameRenderer.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Matrix4x4 ViewSettings::viewProjection() const { return projection * FrameRenderer::MirrorZ() * worldToCamera; }

Matrix4x4 FrameRenderer::MirrorZ() { return glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)); }

Matrix4x4 FrameRenderer::Perspective(float fov, float aspect, float n, float f) {
    if (aspect <= 0.0f) aspect = 1.0f;
    return glm::perspective(glm::radians(fov), aspect, n, f);
}

Matrix4x4 FrameRenderer::Orthographic(float size, float aspect, float n, float f) {
    if (aspect <= 0.0f) aspect = 1.0f;
    return glm::ortho(-size * aspect, size * aspect, -size, size, n, f);
}

void FrameRenderer::Begin(const ViewSettings& view, const LightSettings& light) {
    _view = view;
    _light = light;
    _viewProj = view.viewProjection();
    _opaque.clear();
    _transparent.clear();
    _outlines.clear();
    _world.clear();
    _lines.clear();
    _drawCalls = 0;
}

void FrameRenderer::DrawMesh(const Mesh* mesh, int subMesh, const Material* material, const Matrix4x4& model) {
    if (!mesh || !material) return;
    Vector3 centre = Vector3(model * Vector4(mesh->bounds().center, 1.0f));
    float depth = glm::dot(centre - _view.cameraPosition, Vector3(glm::inverse(_view.worldToCamera)[2]));
    Item item{mesh, subMesh, material, model, depth};
    (material->transparent ? _transparent : _opaque).push_back(item);
}

void FrameRenderer::DrawOutline(const Mesh* mesh, const Matrix4x4& model, const Color& color, float width) {
    if (!mesh || width <= 0.0f || color.a <= 0.0f) return;
    _outlines.push_back({mesh, model, color, width});
}

void FrameRenderer::DrawWorldTriangles(const Texture* texture, const std::vector<SpriteVertex>& vertices,
                                       BlendMode blend) {
    if (vertices.empty()) return;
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

void FrameRenderer::Issue(const Item& item) {
    auto* device = GraphicsDevice::Find();
    const ShaderProgram* program = device->Program(item.material->shader());
    if (!program) return;
    unsigned vao = item.mesh->Bind();
    if (!vao) return;
    uint32_t first = 0, count = 0;
    item.mesh->SubMeshRange(item.subMesh, first, count);
    if (count == 0) return;
    program->Use();
    program->Set("uModel", item.model);
    program->Set("uViewProj", _viewProj);
    program->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
    program->Set("uLightDirection", SafeNormalize(_light.direction));
    program->Set("uLightColor", Vector3(_light.color.r, _light.color.g, _light.color.b) * _light.intensity);
    program->Set("uAmbient", Vector3(_light.ambient.r, _light.ambient.g, _light.ambient.b));
    program->Set("uCameraPosition", _view.cameraPosition);
    program->Set("uTime", device->time);
    item.material->Apply(*program);
    if (item.material->doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    // A mirrored matrix turns the winding around.
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    ++_drawCalls;
}

void FrameRenderer::End() {
    auto* device = GraphicsDevice::Find();
    if (!device) {
        _drawCalls = static_cast<int>(_opaque.size() + _transparent.size() + _outlines.size() + _world.size());
        return;
    }
    const Rect& vp = _view.viewport;
    glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
               static_cast<GLsizei>(vp.height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
              static_cast<GLsizei>(vp.height));
    GLbitfield clear = 0;
    if (_view.clearColor) {
        glClearColor(_view.background.r, _view.background.g, _view.background.b, _view.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (_view.clearDepth) {
        glDepthMask(GL_TRUE);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    std::stable_sort(_opaque.begin(), _opaque.end(),
                     [](const Item& a, const Item& b) { return a.material->renderQueue < b.material->renderQueue; });
    for (auto& item : _opaque) Issue(item);

    if (!_outlines.empty()) {
        const ShaderProgram* program = device->Program("Outline");
        program->Use();
        program->Set("uViewProj", _viewProj);
        program->Set("uViewportSize", Vector2(vp.width, vp.height));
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
            o.mesh->SubMeshRange(o.mesh->subMeshCount() - 1, first, count);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(first + count), GL_UNSIGNED_INT, nullptr);
            ++_drawCalls;
        }
        glDisable(GL_BLEND);
    }

    if (!_transparent.empty()) {
        std::stable_sort(_transparent.begin(), _transparent.end(), [](const Item& a, const Item& b) {
            if (a.material->renderQueue != b.material->renderQueue)
                return a.material->renderQueue < b.material->renderQueue;
            return a.depth > b.depth;
        });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (auto& item : _transparent) Issue(item);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    glDisable(GL_CULL_FACE);
    if (!_world.empty()) {
        _batch.Begin(_viewProj, true);
        for (auto& w : _world) {
            _batch.SetBlendMode(w.blend);
            _batch.DrawTriangles(w.texture, w.vertices.data(), w.vertices.size());
        }
        _batch.End();
        _drawCalls += _batch.drawCalls();
    }
    if (!_lines.empty()) {
        const ShaderProgram* program = device->Program("Sprite");
        program->Use();
        program->Set("uTransform", _viewProj);
        program->Set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, device->whiteTexture());
        _lineGeometry.Draw(_lines.data(), _lines.size() - _lines.size() % 2, 1);
        ++_drawCalls;
    }
    glBindVertexArray(0);
}

}  // namespace engine
