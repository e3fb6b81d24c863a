// Off-screen frames: 500 lit cubes, and 2,000 particles, each beside the same
// geometry drawn by a minimal GL loop with one shader into the same frame.
// Frames per second are printed as the "fps" counter (a frame includes
// waiting for the GPU).
#include "bench/support/InTurns.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

// Draws each of two scenes in two ways, through the engine and through hand-written GL, and times
// both. Scene holds what they share: display, world, camera, light and material. Cubes and Sparks
// each build on a Scene and offer Frame and PlainFrame, the two calls the templates Frames and
// Compare rely on. Without a GL context the loads stop building early, so hasGraphics must be
// checked before a frame is asked for. main runs the registered benchmarks first and then the
// comparisons in turns.
constexpr int kCubes = 500;
constexpr int kParticles = 2000;
constexpr float kDt = 1.0f / 60.0f;

// One GL program from two sources (the yardstick's only shader).
unsigned Program(const char* vertex, const char* fragment) {
    auto stage = [](GLenum kind, const char* source) {
        unsigned s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    };
    unsigned vs = stage(GL_VERTEX_SHADER, vertex), fs = stage(GL_FRAGMENT_SHADER, fragment);
    unsigned p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only flagged for deletion here; GL frees them together with the
    // program, so one glDeleteProgram later releases all three.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return p;
}

// The upper 3x3 of uModel is enough for the normals because the cubes are only moved and turned;
// an uneven scale would need the inverse transpose.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
void main() {
    vNormal = mat3(uModel) * aNormal;
    gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
})";
// uLightDirection is the way the light travels, hence the minus sign. A face square to the light
// gets 0.3 + 0.7 = 1.0 of the colour, one at 60 degrees gets 0.65, and one turned away keeps 0.3.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec3 uLightDirection;
uniform vec3 uColor;
out vec4 oColor;
void main() {
    float d = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    oColor = vec4(uColor * (0.3 + 0.7 * d), 1.0);
})";
// There is no model matrix because Sparks works out the corners in world space on the CPU.
const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
})";
const char* kColorFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; })";

// Members are destroyed in reverse order, so the material and the world go while the display still
// exists. The camera and sun pointers are borrowed and not deleted here.
struct Scene {
    std::unique_ptr<Display> display;
    World world;
    Material material{"Lit"};
    Camera* camera = nullptr;
    Light* sun = nullptr;

    Scene() {
        // Mesa reads this from the environment, so it has to be set before the display creates its
        // context. It keeps shaders compiled by an earlier run from being reused from disk.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        DisplayOptions o;
        o.mode = DisplayMode::Offscreen;
        display = Display::Create(o);
        Screen::Set(display->width(), display->height(), 0.0f);
        GameObject& cam = GameObject::Create("Camera");
        cam.transform().SetPosition({0, 12, -30});
        cam.transform().SetRotation(QuaternionFromEuler({20, 0, 0}));
        camera = &cam.AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        GameObject& light = GameObject::Create("Sun");
        light.transform().SetRotation(QuaternionFromEuler({50, -30, 0}));
        sun = &light.AddComponent<Light>();
        // Cubes::PlainFrame passes the same 0.8, 0.5, 0.2 as uColor; change the two together.
        material.SetColor(Color(0.8f, 0.5f, 0.2f, 1.0f));
    }
    // Only the cameras are rendered and the world is not stepped, so game logic stays out of the
    // figure. Without glFinish the clock could stop once the commands were queued.
    void Frame() {
        world.GetSystem<RenderSystem>().RenderCameras();
        glFinish();
    }
    // Built from the engine camera's own matrices, so both sides show the same view.
    Matrix4x4 ViewProjection() const {
        ViewSettings v;
        v.worldToCamera = camera->worldToCameraMatrix();
        v.projection = camera->projectionMatrix();
        return v.viewProjection();
    }
    // The yardstick's frame start: the same target, cleared the same way.
    void BeginPlainFrame() {
        display->BeginFrame();
        glClearColor(camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1.0f);
        // glClear obeys the depth mask: with writes still off from an earlier draw, the old depths
        // would survive the clear.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
};

// The Scene comes first so that it is built before any GL call here and destroyed after the
// destructor body has deleted the GL objects. A non-zero program marks that the plain geometry was
// built.
struct Cubes {
    Scene s;
    std::vector<Transform*> cubes;
    unsigned program = 0, vao = 0, buffers[2] = {0, 0};

    Cubes() {
        if (!s.display->hasGraphics()) return;
        for (int i = 0; i < kCubes; ++i) {
            GameObject& go = GameObject::Create("Cube");
            // 25 columns, 10 rows deep and 2 layers, with integer division done before the cast.
            // Cube 387 has column 12, layer 1 and row 15 % 10 = 5, so it sits at (-0.8, 1.6, 8.0).
            // The spacing of 1.6 exceeds the 1.41 diagonal of a unit cube, so turned neighbours do
            // not touch.
            go.transform().SetPosition(
                {float(i % 25) * 1.6f - 20.0f, float(i / 250) * 1.6f, float((i / 25) % 10) * 1.6f});
            go.transform().SetRotation(QuaternionFromEuler({0, float(i * 7), 0}));
            go.AddComponent<MeshFilter>().primitive = "Cube";
            go.AddComponent<MeshRenderer>().SetSharedMaterial(&s.material);
            cubes.push_back(&go.transform());
        }
        BuildPlain();
        // One engine frame ahead of the timing, so that work done on first use is not measured.
        s.Frame();
    }
    ~Cubes() {
        if (!program) return;
        glDeleteProgram(program);
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vao);
    }

    // A unit cube: four corners and a normal per face.
    void BuildPlain() {
        std::vector<float> v;
        std::vector<uint32_t> idx;
        for (int axis = 0; axis < 3; ++axis)
            for (int sign = -1; sign <= 1; sign += 2) {
                Vector3 n(0.0f);
                n[axis] = float(sign);
                Vector3 a(0.0f), b(0.0f);
                a[(axis + 1) % 3] = 0.5f;
                b[(axis + 2) % 3] = 0.5f;
                // Six floats make one vertex, so this is the index of the face's first corner: the
                // third face starts with 48 floats stored, at 8. Corners are not shared between
                // faces because their normals differ.
                uint32_t base = static_cast<uint32_t>(v.size() / 6);
                for (Vector3 corner : {n * 0.5f - a - b, n * 0.5f + a - b, n * 0.5f + a + b, n * 0.5f - a + b})
                    v.insert(v.end(), {corner.x, corner.y, corner.z, n.x, n.y, n.z});
                for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
            }
        program = Program(kLitVertex, kLitFragment);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        // The index buffer binding is stored in the vertex array, so it must be made while vao is
        // bound and left in place until vao is unbound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glBindVertexArray(0);
    }

    void Frame() { s.Frame(); }
    void PlainFrame() {
        s.BeginPlainFrame();
        glUseProgram(program);
        Matrix4x4 viewProj = s.ViewProjection();
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        Vector3 light = s.sun->transform().forward();
        glUniform3f(glGetUniformLocation(program, "uLightDirection"), light.x, light.y, light.z);
        glUniform3f(glGetUniformLocation(program, "uColor"), 0.8f, 0.5f, 0.2f);
        int model = glGetUniformLocation(program, "uModel");
        glEnable(GL_CULL_FACE);
        glBindVertexArray(vao);
        for (Transform* t : cubes) {
            // glm stores matrices by column as GL expects, so no transpose is asked for. The
            // matrix still comes from the engine's Transform, whose cost is therefore part of the
            // plain loop too.
            glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(t->localToWorldMatrix()));
            // 36 is 6 faces of 6 indices; the null pointer means offset 0 in the index buffer
            // bound through vao.
            glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
        glFinish();
    }
};

struct Sparks {
    Scene s;
    ParticleSystem* ps = nullptr;
    unsigned program = 0, vao = 0, vbo = 0;
    // The attribute pointers take stride and colour offset from this struct, but the component
    // counts and types are written out there and must follow any change here.
    struct Vertex {
        Vector3 position;
        uint8_t color[4];
    };
    std::vector<Vertex> vertices;

    Sparks() {
        if (!s.display->hasGraphics()) return;
        GameObject& go = GameObject::Create("Sparks");
        ps = &go.AddComponent<ParticleSystem>();
        ps->maxParticles = kParticles;
        // No new particles arrive, and a life of 1000 seconds lasts about 60,000 steps of 1/60
        // second, so the load stays constant while it is timed.
        ps->rateOverTime = 0.0f;
        ps->startLifetime = 1000.0f;
        ps->shape = ParticleShape::Sphere;
        ps->shapeRadius = 8.0f;
        ps->startSpeed = 0.1f;
        ps->startSize = 0.3f;
        ps->Emit(kParticles);
        program = Program(kColorVertex, kColorFragment);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(0);
        // The vertex array remembers which buffer is bound, not its contents, so the pointers can
        // be set before PlainFrame gives vbo any data.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        // GL_TRUE scales the bytes to the range 0 to 1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glBindVertexArray(0);
    }
    ~Sparks() {
        if (!program) return;
        glDeleteProgram(program);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
    }

    void Frame() {
        // PlainFrame runs the same simulation step, so its cost falls on both sides and the
        // difference is in the drawing.
        ps->Simulate(kDt);
        s.Frame();
    }
    // The same particles as camera-facing quads, streamed and drawn in one call.
    void PlainFrame() {
        ps->Simulate(kDt);
        s.BeginPlainFrame();
        Transform& cam = s.camera->transform();
        Vector3 right = cam.right(), up = cam.up();
        // Clearing keeps the capacity, so later frames of the same size do not allocate.
        vertices.clear();
        for (const Particle& p : ps->particles()) {
            Vector3 centre = ps->WorldPosition(p);
            // Half the size each way from the centre: a particle of size 0.3 reaches 0.15 along
            // the camera's right and up axes.
            Vector3 r = right * (0.5f * p.size), u = up * (0.5f * p.size);
            Vector3 q[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
            // Two triangles share the corners 0 and 2. There is no index buffer, so 2,000
            // particles become 12,000 vertices.
            for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back({q[i], {255, 255, 255, 255}});
        }
        glUseProgram(program);
        Matrix4x4 viewProj = s.ViewProjection();
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Quads are still tested against the depth buffer but leave no depth, so they cannot hide
        // one another by depth. Writes go back on below because the engine's frames use the same
        // context.
        glDepthMask(GL_FALSE);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glFinish();
    }
};

// Load needs a Scene named s plus Frame and PlainFrame. It is built before the timed loop, so
// set-up is not counted.
template <class Load>
void Frames(benchmark::State& state, bool plain) {
    Load load;
    if (!load.s.display->hasGraphics()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    for (auto _ : state) plain ? load.PlainFrame() : load.Frame();
    // kIsRate divides the frame count by the elapsed time: 120 frames in 2 seconds show as 60.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LitCubes500(benchmark::State& state) { Frames<Cubes>(state, false); }
// Wall-clock time is needed because a thread blocked in glFinish may use little CPU time while the
// GPU works.
BENCHMARK(BM_LitCubes500)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_PlainGLCubes500(benchmark::State& state) { Frames<Cubes>(state, true); }
BENCHMARK(BM_PlainGLCubes500)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_Particles2000(benchmark::State& state) { Frames<Sparks>(state, false); }
BENCHMARK(BM_Particles2000)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_PlainGLParticles2000(benchmark::State& state) { Frames<Sparks>(state, true); }
BENCHMARK(BM_PlainGLParticles2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames per second of both sides, the ratio of frame times last.
template <class Load>
void Compare(const char* what) {
    Load load;
    if (!load.s.display->hasGraphics()) {
        std::printf("%s: no off-screen GL context, nothing measured\n", what);
        return;
    }
    // Both callbacks return seconds per frame, which is why the print inverts them. At 4 ms
    // against 2.5 ms it shows 250 and 400 fps and a ratio of 1.60; above 1 the engine is slower.
    auto c = bench::InTurns(
        10, [&] { return bench::PerCall(10, [&] { load.Frame(); }); },
        [&] { return bench::PerCall(10, [&] { load.PlainFrame(); }); });
    std::printf("%s (best of 10, in turns): engine %.1f fps, minimal GL loop %.1f fps, ratio %.2f\n", what,
                1.0 / c.subject, 1.0 / c.yardstick, c.ratio());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each call builds its own load and destroys it on return, so the two scenes never exist
    // together. These comparisons run whatever benchmark filter was given, and a missing GL
    // context still ends with exit code 0.
    Compare<Cubes>("500 lit cubes");
    Compare<Sparks>("2,000 particles");
    return 0;
}
