/*
 * Collects coloured, textured triangles on the CPU and sends them to GL in as few draws as their
 * order allows. Between Begin and End, the draw calls append vertices, and a change of texture,
 * blend mode or clip first flushes those gathered under the old state. Flush applies the state
 * that differs from the last flush and passes the vertices to DynamicGeometry, which owns the
 * vertex buffer and rebuilds it when the graphics device generation changes. Textures are held by
 * plain pointer, so they must live until the flush that uses them.
 */
#include "engine/render/GL.h"
#include "engine/render/SpriteBatch.h"

#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

void SpriteVertex::SetColor(const Color& c) {
    // Adding 0.5 rounds to nearest instead of down: 0.5 becomes 127.5, then 128. Clamping first
    // keeps the result within a byte.
    auto b = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    color[0] = b(c.r);
    color[1] = b(c.g);
    color[2] = b(c.b);
    color[3] = b(c.a);
}

DynamicGeometry::~DynamicGeometry() {
    // GL names mean something only to the device generation that made them. Deleting them under a
    // later one could hit unrelated objects that reuse the same numbers.
    if (_vao && _generation == GraphicsDevice::Generation() && GraphicsDevice::Find()) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
    }
}

void DynamicGeometry::Draw(const SpriteVertex* vertices, size_t count, int mode) {
    if (!GraphicsDevice::Find() || count == 0) return;
    if (_generation != GraphicsDevice::Generation()) {
        // The old names are forgotten, not deleted, and zero capacity forces new storage to be
        // allocated below.
        _vao = _vbo = 0;
        _capacity = 0;
    }
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        _generation = GraphicsDevice::Generation();
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        const GLsizei stride = sizeof(SpriteVertex);
        // Slots 0, 2 and 3 match the attribute locations ShaderProgram binds for position, uv and
        // colour. Slot 1, the normal, has no data here.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(SpriteVertex, position));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(SpriteVertex, uv));
        glEnableVertexAttribArray(3);
        // GL_TRUE scales the bytes to 0..1 for the shader, so 255 arrives as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(SpriteVertex, color));
    }
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    size_t bytes = count * sizeof(SpriteVertex);
    if (bytes > _capacity) {
        // At least doubling keeps reallocations rare as batches grow: with 2400 bytes of capacity,
        // a need for 2640 allocates 4800. Smaller draws reuse the storage.
        _capacity = std::max(bytes, _capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
    glDrawArrays(mode == 1 ? GL_LINES : GL_TRIANGLES, 0, static_cast<GLsizei>(count));
}

void SpriteBatch::Begin(int screenWidth, int screenHeight) {
    _screenW = screenWidth;
    _screenH = screenHeight;
    Begin(glm::ortho(0.0f, static_cast<float>(screenWidth), 0.0f, static_cast<float>(screenHeight), -1.0f, 1.0f),
          false);
}

void SpriteBatch::Begin(const Matrix4x4& toClip, bool depthTest) {
    if (_begun) Log::Warning("SpriteBatch: Begin while a batch is open; the open one is drawn first");
    // The pending vertices belong to the old transform and clips, so they must go out before the
    // fields below are overwritten.
    if (_begun) End();
    _toClip = toClip;
    _depthTest = depthTest;
    _begun = true;
    _drawCalls = 0;
    _verticesDrawn = 0;
    // Other code may have changed the GL program and texture unit since the last batch, so the
    // first flush has to set them again.
    _prepared = false;
    _hasTexture = false;
    _clips.clear();
    _blend = BlendMode::Alpha;
    if (!GraphicsDevice::Find()) return;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (depthTest) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SpriteBatch::End() {
    if (!_begun) return;
    // Must run while the batch's blend, depth and scissor state is still in force.
    Flush();
    _begun = false;
    if (!GraphicsDevice::Find()) return;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void SpriteBatch::Switch(const Texture* texture) {
    // Null is a valid texture here, meaning plain white, so _hasTexture is what tells it apart
    // from nothing chosen since Begin.
    if (_hasTexture && texture == _texture) return;
    // Flush reads _texture, so the waiting vertices must be drawn before it changes.
    Flush();
    _texture = texture;
    _hasTexture = true;
}

void SpriteBatch::DrawQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4],
                           const Color& color) {
    Vector3 c3[4];
    for (int i = 0; i < 4; ++i) c3[i] = Vector3(corners[i], 0.0f);
    DrawQuad(texture, c3, uvs, color);
}

void SpriteBatch::DrawQuad(const Texture* texture, const Vector3 corners[4], const Vector2 uvs[4],
                           const Color& color) {
    if (!_begun) {
        Log::Warning("SpriteBatch: DrawQuad outside Begin/End is ignored");
        return;
    }
    Switch(texture);
    // Two triangles sharing the diagonal from corner 0 to corner 2, giving six vertices a quad.
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
        SpriteVertex v;
        v.position = corners[i];
        v.uv = uvs[i];
        v.SetColor(color);
        _vertices.push_back(v);
    }
}

void SpriteBatch::DrawRect(const Texture* texture, const Rect& r, const Rect& uv, const Color& color) {
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    DrawQuad(texture, corners, uvs, color);
}

void SpriteBatch::DrawTriangles(const Texture* texture, const SpriteVertex* vertices, size_t count) {
    if (!_begun) {
        Log::Warning("SpriteBatch: DrawTriangles outside Begin/End is ignored");
        return;
    }
    Switch(texture);
    // Leftover vertices are dropped, so 7 become 6; a partial triangle would shift the grouping of
    // everything appended after it.
    _vertices.insert(_vertices.end(), vertices, vertices + (count - count % 3));
}

void SpriteBatch::SetBlendMode(BlendMode mode) {
    if (mode == _blend) return;
    Flush();
    _blend = mode;
}

// Vertices already queued were submitted under the previous clip, hence the flush before the stack
// changes.
void SpriteBatch::PushClipRect(const Rect& rect) {
    Flush();
    Rect r = rect;
    if (!_clips.empty()) {
        const Rect& o = _clips.back();
        r = Rect::MinMax(std::max(r.xMin(), o.xMin()), std::max(r.yMin(), o.yMin()),
                         std::min(r.xMax(), o.xMax()), std::min(r.yMax(), o.yMax()));
        // Clips that do not overlap give a negative size, for example 0..100 with 120..150 leaves
        // 120..100. Zero makes the scissor reject everything, whereas GL refuses a negative size
        // as an error.
        if (r.width < 0) r.width = 0;
        if (r.height < 0) r.height = 0;
    }
    _clips.push_back(r);
}

void SpriteBatch::PopClipRect() {
    Flush();
    if (!_clips.empty()) _clips.pop_back();
}

void SpriteBatch::Flush() {
    if (_vertices.empty()) return;
    auto* device = GraphicsDevice::Find();
    if (device) {
        // Within one Begin/End nothing else draws: the program, its transform
        // and the blend and clip stay as the last flush left them.
        if (!_prepared) {
            // Property ids are looked up once for the whole run, as they do not depend on the
            // program.
            static const int kTransform = Shader::PropertyToID("uTransform"), kTexture = Shader::PropertyToID("uTexture");
            const ShaderProgram* program = device->Program("Sprite");
            program->Use();
            program->SetById(kTransform, _toClip);
            program->SetById(kTexture, 0);
            glActiveTexture(GL_TEXTURE0);
            _prepared = true;
            // Matches no real blend or clip state, so both are applied on the first flush.
            _appliedBlend = -1;
            _appliedClip = -1;
        }
        unsigned tex = _texture ? _texture->Bind() : 0;
        // A zero from Bind is treated like no texture: sampling white leaves the vertex colour
        // unchanged when the two are multiplied.
        if (!tex) glBindTexture(GL_TEXTURE_2D, device->whiteTexture());
        int blend = static_cast<int>(_blend);
        if (blend != _appliedBlend) {
            if (_blend == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            _appliedBlend = blend;
        }
        if (!_clips.empty()) {
            const Rect& c = _clips.back();
            // Scissor works in frame pixels; the batch's screen is the frame.
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(c.x), static_cast<GLint>(c.y), static_cast<GLsizei>(c.width),
                      static_cast<GLsizei>(c.height));
            // While a clip is active the scissor is set on each flush, since the rectangle may
            // have changed; only the unclipped state is remembered and skipped.
            _appliedClip = 1;
        } else if (_appliedClip != 0) {
            glDisable(GL_SCISSOR_TEST);
            _appliedClip = 0;
        }
        _geometry.Draw(_vertices.data(), _vertices.size(), 0);
    }
    // Counted without a device too, so the totals still describe the batching when nothing reaches
    // GL.
    ++_drawCalls;
    _verticesDrawn += static_cast<long>(_vertices.size());
    _vertices.clear();
}

}  // namespace engine
