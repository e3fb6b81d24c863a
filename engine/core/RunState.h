#pragma once
#include <functional>

namespace engine {

// What one game keeps outside the world's objects: caches of designer data,
// the input state, the random numbers, the platform stand-ins' records, the
// game's channels and flags. Each owner registers how to start its part
// afresh (ENGINE_RUN_STATE in its .cpp, or by being a Channel); a World starts
// them all afresh when it is made and again when it ends. So a new world is a
// new game, and nothing of one game reaches the next.
//
// Not run state: where the game reads and writes (the content folder, the
// save folder and the records in it, command-line values), the sound device.
class RunState {
public:
    // Returns true so that a static initialiser can call it.
    static bool Register(std::function<void()> startAfresh);
    // Every registered part, in the order they registered.
    static void StartAfresh();
};

}  // namespace engine

#define ENGINE_RUN_STATE_CONCAT2(a, b) a##b
#define ENGINE_RUN_STATE_CONCAT(a, b) ENGINE_RUN_STATE_CONCAT2(a, b)
// Registers a function that starts one part of the run state afresh; put it
// in the owner's .cpp, outside any namespace.
#define ENGINE_RUN_STATE(fn) \
    static const bool ENGINE_RUN_STATE_CONCAT(engine_run_state_, __LINE__) = ::engine::RunState::Register(fn);
