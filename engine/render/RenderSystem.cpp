/*
 * Keeps the lists of enabled cameras, renderers, lights, outlines and particle systems, and turns
 * them into a frame. The screen size is matched to the display at frame start, particles are
 * simulated in the update, and rendering refreshes the static batches once before drawing each
 * base camera followed by its overlays. Every camera pass runs through the shared _frame between
 * Begin and End. _frameOpen links the display's BeginFrame in RenderCameras to its EndFrame in
 * OnFrameEnd.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Display.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StaticBatch.h"

#include <algorithm>

namespace engine {
namespace {

// Ignores null and repeats, so registering twice does not draw a thing twice.
template <class T>
void AddOnce(std::vector<T*>& v, T* x) {
    if (x && std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void RemoveAll(std::vector<T*>& v, T* x) {
    std::erase(v, x);
}

// A soft round dot: what particles look like without a sprite.
Texture* ParticleDot() {
    // Built on first use and shared by every particle system without a sprite.
    static Texture* dot = [] {
        const int n = 32;
        auto* t = new Texture(n, n);  // kept for the run
        t->name = "Particle";
        t->wrapMode = WrapMode::Clamp;
        std::vector<uint8_t> px(static_cast<size_t>(n * n * 4));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
                float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                size_t i = static_cast<size_t>((y * n + x) * 4);
                px[i] = px[i + 1] = px[i + 2] = 255;
                // The factor 1.6 widens the solid core: alpha is full out to 0.375 of the radius,
                // then falls evenly to zero at the rim. At distance 0.7, a is 0.3, giving 0.48 and
                // a byte of 122.
                px[i + 3] = static_cast<uint8_t>(Mathf::Clamp01(a * 1.6f) * 255.0f);
            }
        t->SetPixels(std::move(px));
        return t;
    }();
    return dot;
}

// The six planes of a view's frustum (inside: dot(n, p) + d >= 0).
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        // Matrices are indexed column first, so a row has to be gathered across the four columns.
        auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        // A point is inside when its clip x, y and z each lie between -w and w. Row 3 yields w, so
        // adding or subtracting another row gives one side of that test as a plane. The planes are
        // not normalised, which is enough for a sign test.
        planes[0] = row(3) + row(0);
        planes[1] = row(3) - row(0);
        planes[2] = row(3) + row(1);
        planes[3] = row(3) - row(1);
        planes[4] = row(3) + row(2);
        planes[5] = row(3) - row(2);
    }
    bool Sees(const Bounds& b) const {
        for (const Vector4& p : planes) {
            Vector3 n(p);
            // The reach of the box along the plane's normal. A box is rejected only when even its
            // nearest corner is outside one plane, so a box touching the view is kept, and now and
            // then one just outside a corner of the view is too.
            float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w + r < 0.0f) return false;
        }
        return true;
    }
};

}  // namespace

RenderSystem::RenderSystem() = default;
// Defined here, where StaticBatch is a complete type, as the list of unique_ptr needs in order to
// delete its batches.
RenderSystem::~RenderSystem() = default;

// The lists hold plain pointers and own nothing, so a component must remove itself before it dies.
// Drawing follows them without a null check.
void RenderSystem::Add(Camera* c) { AddOnce(_cameras, c); }
void RenderSystem::Remove(Camera* c) { RemoveAll(_cameras, c); }
void RenderSystem::Add(Renderer* r) { AddOnce(_renderers, r); }
void RenderSystem::Remove(Renderer* r) { RemoveAll(_renderers, r); }
void RenderSystem::Add(Light* l) { AddOnce(_lights, l); }
void RenderSystem::Remove(Light* l) { RemoveAll(_lights, l); }
void RenderSystem::Add(Outline* o) { AddOnce(_outlines, o); }
void RenderSystem::Remove(Outline* o) { RemoveAll(_outlines, o); }
void RenderSystem::Add(ParticleSystem* p) { AddOnce(_particleSystems, p); }
void RenderSystem::Remove(ParticleSystem* p) { RemoveAll(_particleSystems, p); }

void RenderSystem::OnFrameStart() {
    // The screen is the display's frame (it follows the window's size).
    Display* d = Display::Find();
    if (d && d->hasGraphics() && (Screen::width() != d->width() || Screen::height() != d->height()))
        Screen::Set(d->width(), d->height(), Screen::dpi());
}

void RenderSystem::OnUpdate() {
    float dt = Time::deltaTime();
    // Copy: stopping may deactivate or destroy objects, which unregisters them.
    std::vector<Ref<ParticleSystem>> systems(_particleSystems.begin(), _particleSystems.end());
    for (auto& ref : systems) {
        ParticleSystem* ps = ref.get();
        // A system handled earlier in this loop may have destroyed or switched off this one, so it
        // is checked again at its turn.
        if (!ps || !ps->isActiveAndEnabled()) continue;
        // True comes only in the step where the system stopped, so the stop action below runs once
        // per stop.
        if (!ps->Simulate(dt)) continue;
        GameObject& go = ps->gameObject();
        switch (ps->stopAction) {
            case ParticleStopAction::Callback:
                for (Behaviour* b : go.GetComponents<Behaviour>()) Callbacks::ParticleSystemStopped(*b);
                break;
            case ParticleStopAction::Disable: go.SetActive(false); break;
            case ParticleStopAction::Destroy: Destroy(&go); break;
            case ParticleStopAction::None: break;
        }
    }
}

void RenderSystem::RenderCameras() {
    Display* d = Display::Find();
    if (!d || !d->hasGraphics()) return;
    d->BeginFrame();
    GraphicsDevice::Find()->time = Time::time();
    _frameOpen = true;
    // Both counters start over here and DrawCamera adds to them: a base camera with two active
    // overlays sums three passes.
    _drawCalls = 0;
    _verticesDrawn = 0;
    // Once per frame and before any camera, because every camera compares renderers with the same
    // _batchFrame.
    RefreshStaticBatches();
    std::vector<Camera*> bases;
    for (Camera* c : _cameras)
        if (c->renderType == CameraRenderType::Base) bases.push_back(c);
    // Lower depth draws first, so higher ones land on top. The stable sort keeps registration
    // order for cameras of equal depth.
    std::stable_sort(bases.begin(), bases.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (bases.empty()) {
        // No camera: a black frame rather than whatever was left in it.
        ViewSettings v;
        v.viewport = {0, 0, static_cast<float>(d->width()), static_cast<float>(d->height())};
        v.background = Color::Black();
        _frame.Begin(v, LightSettings());
        _frame.End();
    }
    for (Camera* base : bases) {
        DrawCamera(*base, false);
        for (auto& ref : base->cameraStack) {
            Camera* overlay = ref.get();
            // Overlays follow their base in stack order. Null entries, disabled cameras and a base
            // listed in its own stack are skipped.
            if (overlay && overlay != base && overlay->isActiveAndEnabled()) DrawCamera(*overlay, true);
        }
    }
    ++_framesDrawn;
}

void RenderSystem::RefreshStaticBatches() {
    // Static parts that showed since the last frame (a scene's at its load) are combined now.
    std::vector<MeshRenderer*> fresh;
    // A static renderer that no batch has taken in stays a candidate and is offered again next
    // frame.
    for (Renderer* r : _renderers)
        if (auto* mr = dynamic_cast<MeshRenderer*>(r); mr && mr->isStatic && !mr->inStaticBatch) fresh.push_back(mr);
    if (!fresh.empty()) {
        StaticBatch::Build(fresh, _staticBatches);
        // Large parts last: what stands or lies on them hides them from the
        // depth test first, so the driver shades less of the floor twice.
        std::stable_sort(_staticBatches.begin(), _staticBatches.end(),
                         [](const std::unique_ptr<StaticBatch>& a, const std::unique_ptr<StaticBatch>& b) {
                             return a->largestPart() < b->largestPart();
                         });
    }
    // A new number each frame makes last frame's marks stale, so a renderer that its batch no
    // longer covers is drawn on its own again without any reset.
    ++_batchFrame;
    // A batch whose Refresh returns false is dropped from the list and destroyed.
    std::erase_if(_staticBatches, [&](const std::unique_ptr<StaticBatch>& b) { return !b->Refresh(_batchFrame); });
}

void RenderSystem::OnRender() { RenderCameras(); }

void RenderSystem::OnFrameEnd() {
    // Unscaled time, so debug shapes still run out while game time is paused or slowed.
    DebugDraw::Advance(Time::unscaledDeltaTime());
    Display* d = Display::Find();
    // Ends the frame only if RenderCameras began one, and the flag is cleared either way so that
    // the next frame starts clean.
    if (_frameOpen && d && d->hasGraphics()) d->EndFrame();
    _frameOpen = false;
}

void RenderSystem::DrawCamera(Camera& cam, bool overlay) {
    Display* d = Display::Find();
    // The camera's rectangle is in Screen pixels and the viewport in display pixels. A Screen 1920
    // wide on a display of 3840 gives a factor of 2; when the sizes agree it is 1.
    float sx = static_cast<float>(d->width()) / std::max(1, Screen::width());
    float sy = static_cast<float>(d->height()) / std::max(1, Screen::height());
    Rect pr = cam.pixelRect();
    ViewSettings view;
    view.worldToCamera = cam.worldToCameraMatrix();
    view.projection = cam.projectionMatrix();
    view.cameraPosition = cam.transform().position();
    view.viewport = {pr.x * sx, pr.y * sy, pr.width * sx, pr.height * sy};
    view.background = cam.backgroundColor;
    // An overlay keeps the colours already drawn beneath it but clears depth, so its objects are
    // never hidden by those of its base.
    view.clearColor = !overlay && (cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::SolidColor);
    view.clearDepth = overlay || cam.clearFlags != CameraClearFlags::Nothing;

    LightSettings light;
    // Only the first registered light is used, hence the break. With no light, the defaults of
    // LightSettings stand.
    for (Light* l : _lights) {
        light.direction = l->transform().forward();
        light.color = l->color;
        light.intensity = l->intensity;
        light.ambient = l->ambientColor;
        break;
    }

    _frame.untexturedShaders = options.untexturedShaders;
    _frame.Begin(view, light);
    Frustum frustum(view.viewProjection());
    for (Renderer* r : _renderers) {
        // Layer, batch and frustum tests come before the choice of detail, so that work is spent
        // only on what this camera draws itself.
        if (!cam.cullingMask.Contains(r->gameObject().layer())) continue;
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr) continue;
        if (options.staticBatches && mr->batchedFrame == _batchFrame) continue;  // its batch drew it
        auto* filter = mr->GetComponent<MeshFilter>();
        Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
        if (!mesh) continue;
        const Matrix4x4& model = mr->transform().localToWorldMatrix();
        if (!frustum.Sees(mesh->bounds().Transformed(model))) continue;  // off screen
        // Culling used the filter's shared mesh; from here on the mesh may be a version with less
        // detail, chosen by its size in the world.
        mesh = filter->drawnMesh(MeshRenderer::ShapeSize(*mesh, model), options.primitiveDetail);
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            // Submeshes beyond the last slot reuse it: four submeshes with two materials take
            // slots 0, 1, 1, 1.
            Material* m = mr->SlotMaterial(std::min(s, mr->materialCount() - 1));
            static Material fallback("Lit");  // pink would shout; plain white is enough
            _frame.DrawMesh(mesh, s, m ? m : &fallback, model);
        }
    }
    // After the moving things, so that the floor under the characters is not shaded first.
    if (options.staticBatches)
        for (auto& batch : _staticBatches)
            if (cam.cullingMask.Contains(batch->layer()) && frustum.Sees(batch->worldBounds())) batch->Draw(_frame);
    // Outlines repeat the layer and mesh checks because they find their renderers through the
    // object tree rather than the list above. Batched parts are not skipped, so they get a rim
    // too.
    for (Outline* o : _outlines) {
        for (MeshRenderer* mr : o->gameObject().GetComponentsInChildren<MeshRenderer>()) {
            if (!mr->isActiveAndEnabled() || !cam.cullingMask.Contains(mr->gameObject().layer())) continue;
            auto* filter = mr->GetComponent<MeshFilter>();
            Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
            if (!mesh) continue;
            // The same cut as the shape it goes round.
            const Matrix4x4& model = mr->transform().localToWorldMatrix();
            mesh = filter->drawnMesh(MeshRenderer::ShapeSize(*mesh, model), options.primitiveDetail);
            _frame.DrawOutline(mesh, model, o->outlineColor, o->outlineWidth);
        }
    }
    DrawParticles(cam);
    // Only base cameras draw debug shapes, so a stack of overlays does not repeat them.
    if (!overlay && DebugDraw::enabled()) {
        _frame.DrawLines(DebugDraw::Lines());
        const auto& solids = DebugDraw::Solids();
        // Each solid has a material of its own, so setting one's colour leaves the others alone.
        // The pool grows to the largest number seen and is reused in later frames.
        while (_debugMaterials.size() < solids.size()) {
            auto m = std::make_unique<Material>("Unlit");
            m->transparent = true;
            m->renderQueue = 4000;
            _debugMaterials.push_back(std::move(m));
        }
        for (size_t i = 0; i < solids.size(); ++i) {
            _debugMaterials[i]->SetColor(solids[i].color);
            Mesh* mesh = Mesh::Primitive(solids[i].sphere ? PrimitiveType::Sphere : PrimitiveType::Cube);
            _frame.DrawMesh(mesh, 0, _debugMaterials[i].get(), solids[i].model);
        }
    }
    _frame.End();
    _drawCalls += _frame.drawCalls();
    _verticesDrawn += _frame.verticesDrawn();
}

// Builds two triangles per particle in world space, turned to face this camera, so the vertices
// are made anew for every camera. Each system is sent in one call with one texture and blend mode.
void RenderSystem::DrawParticles(Camera& cam) {
    Vector3 right = cam.transform().right(), up = cam.transform().up();
    for (ParticleSystem* ps : _particleSystems) {
        if (ps->particles().empty() || !cam.cullingMask.Contains(ps->gameObject().layer())) continue;
        Sprite* sprite = ps->sprite.get();
        const Texture* tex = sprite ? sprite->texture() : ParticleDot();
        Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
        Vector3 scale = ps->transform().lossyScale();
        // Local particles grow with their object, judged by its x scale alone; the sign is dropped
        // so that mirroring does not flip the quad. World particles ignore the scale.
        float sizeScale = ps->simulationSpace == ParticleSimulationSpace::Local ? std::abs(scale.x) : 1.0f;
        // Clearing keeps the memory, so one buffer serves all systems.
        _particleVertices.clear();
        for (const Particle& p : ps->particles()) {
            float t = Mathf::Clamp01(p.age / p.lifetime);
            Color c = p.color;
            if (ps->colorOverLifetime) {
                Color over = Color::Lerp(ps->colorOverLifetimeStart, ps->colorOverLifetimeEnd, t);
                // The fade multiplies the start colour instead of replacing it: a start alpha of
                // 0.5 under a fade of 0.5 gives 0.25.
                c = {c.r * over.r, c.g * over.g, c.b * over.b, c.a * over.a};
            }
            // Half the edge, since the corners lie on both sides of the centre. A size of 2
            // shrinking to 0 is, at a quarter of its life, 0.5 * 2 * 0.75 = 0.75.
            float half = 0.5f * p.size * sizeScale * Mathf::LerpUnclamped(1.0f, ps->sizeOverLifetimeEnd, t);
            Vector3 centre = ps->WorldPosition(p);
            Vector3 r = right * half, u = up * half;
            Vector3 q[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
            Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
            // The two triangles share the diagonal from corner 0 to corner 2 and wind the same
            // way. The uvs follow the order of the corners, so both arrays must change together.
            static const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int i : order) {
                SpriteVertex v;
                v.position = q[i];
                v.uv = uvs[i];
                v.SetColor(c);
                _particleVertices.push_back(v);
            }
        }
        _frame.DrawWorldTriangles(tex, _particleVertices, ps->additive ? BlendMode::Additive : BlendMode::Alpha);
    }
}

}  // namespace engine
