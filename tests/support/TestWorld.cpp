/*
 * Advances the test's world in whole frames of one fixed length and loads scenes into it by name.
 */
#include "tests/support/TestWorld.h"

namespace testing_support {

// The world starts a new game by itself (engine::RunState).
TestWorld::TestWorld(float dt) : _dt(dt) {}

TestWorld::~TestWorld() = default;

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) _world.Step(_dt);
}

void TestWorld::StepSeconds(float seconds) {
    // Rounds to the nearest frame: 0.3 s at 0.02 s a frame is 15 frames, even if the division
    // lands just under 15.
    int frames = static_cast<int>(seconds / _dt + 0.5f);
    Step(frames);
}

engine::Scene* TestWorld::LoadScene(const std::string& name, engine::LoadSceneMode mode) {
    return _world.GetSystem<engine::SceneManager>().LoadSceneNow(name, mode);
}

}  // namespace testing_support
