#include "engine/core/RunState.h"

#include <vector>

namespace engine {
namespace {

// Built on first use: parts register from static initialisers of any module.
std::vector<std::function<void()>>& Parts() {
    static std::vector<std::function<void()>> parts;
    return parts;
}

}  // namespace

bool RunState::Register(std::function<void()> startAfresh) {
    Parts().push_back(std::move(startAfresh));
    return true;
}

void RunState::StartAfresh() {
    // A part may register more (a channel first used here): index, do not iterate.
    auto& parts = Parts();
    for (size_t i = 0; i < parts.size(); ++i) parts[i]();
}

}  // namespace engine
