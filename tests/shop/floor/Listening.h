#pragma once
#include "engine/core/Event.h"

#include <functional>

namespace shop_tests {

// A test's own listener on a game list, taken off again when it goes out of
// scope, so the next test starts with the lists as the game left them.
template <class... Args>
class Listening {
public:
    Listening(engine::Event<Args...>& list, std::function<void(Args...)> handler)
        : _list(list), _id(list.AddListener(std::move(handler))) {}
    ~Listening() { _list.RemoveListener(_id); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    engine::Event<Args...>& _list;
    typename engine::Event<Args...>::ListenerId _id;
};

}  // namespace shop_tests
