#pragma once
#include "engine/core/Event.h"
#include "engine/core/RunState.h"

namespace engine {

// One of the game's static event channels: a callback list with every rule of
// Event, emptied by the world when it starts and when it ends, so that no
// listener of one game hears the next. Declare channels as
//   inline static engine::Channel<int> OnAddMoney;
template <class... Args>
class Channel : public Event<Args...> {
public:
    Channel() {
        RunState::Register([this] { this->Clear(); });
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
};

}  // namespace engine
