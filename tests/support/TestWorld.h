#pragma once
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/LogCapture.h"

#include <string>

namespace testing_support {

// A headless world stepped at a fixed time step, with every log line
// captured. One per test: it becomes the current world, and making it
// starts a new game (engine::RunState).
class TestWorld {
public:
    static constexpr float kDefaultDt = 1.0f / 50.0f;

    explicit TestWorld(float dt = kDefaultDt);
    ~TestWorld();

    engine::World& world() { return _world; }
    LogCapture& log() { return _log; }
    float dt() const { return _dt; }

    void Step(int frames = 1);
    // Steps until `done` returns true or `maxFrames` pass; returns whether done.
    template <class F>
    bool StepUntil(F done, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void StepSeconds(float seconds);

    engine::GameObject& Create(const std::string& name = "GameObject", engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }
    // Loads a scene of the catalogue at once (its first frames run at the next step).
    engine::Scene* LoadScene(const std::string& name,
                             engine::LoadSceneMode mode = engine::LoadSceneMode::Single);

private:
    LogCapture _log;
    engine::World _world;
    float _dt;
};

}  // namespace testing_support
