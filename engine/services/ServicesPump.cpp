#include "engine/services/ServicesPump.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

namespace engine {

void ServicesPump::After(int frames, std::function<void()> work) {
    if (!work) return;
    if (!World::HasCurrent()) {
        work();
        return;
    }
    World::Current().GetSystem<ServicesPump>().Schedule(frames, std::move(work));
}

void ServicesPump::Schedule(int frames, std::function<void()> work) {
    if (!work) return;
    _tasks.push_back({std::max(frames, 1), std::move(work)});
}

void ServicesPump::OnFrameStart() {
    if (_tasks.empty()) return;
    // Work may schedule more work: it waits for a later frame.
    std::vector<std::function<void()>> due;
    for (auto it = _tasks.begin(); it != _tasks.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->work));
            it = _tasks.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& work : due) {
        // A service answer must never take the frame down with it.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("A platform service callback failed: ") + e.what());
        }
    }
}

}  // namespace engine
