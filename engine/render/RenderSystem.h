#pragma once
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderOptions.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Light;
class Material;
class Outline;
class ParticleSystem;
class MeshRenderer;
class Renderer;
class StaticBatch;
class Texture;

// Draws every enabled camera into the current display's frame in step 8
// (before the canvas, which draws over it), steps particle systems after the
// behaviours' every-frame callbacks and shows the frame at the end of the
// frame. Without a display with graphics nothing is drawn, but particles,
// cameras and debug shapes keep their timing.
class RenderSystem : public WorldSystem {
public:
    RenderSystem();
    ~RenderSystem() override;
    int priority() const override { return -100; }

    void OnFrameStart() override;
    void OnUpdate() override;
    void OnRender() override;
    void OnFrameEnd() override;

    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(Outline* o);
    void Remove(Outline* o);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);

    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return _cameras; }
    // The work the renderer saves (all of it unless a benchmark says otherwise).
    RenderOptions options;

    // Of the last drawn frame, every camera together.
    int drawCalls() const { return _drawCalls; }
    long verticesDrawn() const { return _verticesDrawn; }
    int framesDrawn() const { return _framesDrawn; }

    // Draws the cameras now (what OnRender does), for tools and benchmarks.
    void RenderCameras();

private:
    void DrawCamera(Camera& camera, bool overlay);
    void DrawParticles(Camera& camera);
    void RefreshStaticBatches();

    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    std::vector<std::unique_ptr<StaticBatch>> _staticBatches;
    uint64_t _batchFrame = 0;
    std::vector<Light*> _lights;
    std::vector<Outline*> _outlines;
    std::vector<ParticleSystem*> _particleSystems;
    FrameRenderer _frame;
    std::vector<SpriteVertex> _particleVertices;
    std::vector<std::unique_ptr<Material>> _debugMaterials;  // reused for debug solids
    int _drawCalls = 0;
    long _verticesDrawn = 0;
    int _framesDrawn = 0;
    bool _frameOpen = false;
};

}  // namespace engine
