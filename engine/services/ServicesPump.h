#pragma once
#include "engine/core/WorldSystem.h"

#include <functional>
#include <vector>

namespace engine {

// Delivers the answers of the local service stand-ins on later frames, the
// way a real SDK calls back some time after it was asked. Work runs at the
// start of a frame, before input, outside any component's callback.
class ServicesPump : public WorldSystem {
public:
    // Runs `work` at the start of the `frames`-th next frame (at least 1) of
    // the current world; with no world it runs now, since nothing would ever
    // deliver it.
    static void After(int frames, std::function<void()> work);

    void Schedule(int frames, std::function<void()> work);
    int pendingCount() const { return static_cast<int>(_tasks.size()); }

    int priority() const override { return -100; }
    void OnFrameStart() override;

private:
    struct Task {
        int framesLeft;
        std::function<void()> work;
    };
    std::vector<Task> _tasks;
};

}  // namespace engine
