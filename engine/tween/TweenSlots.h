#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {
class Tween;

namespace detail {

// The table behind tween handles: an index and a generation per tween. A
// killed tween's slot gets a new generation at once, so every handle to it
// reads as dead even while the object waits to be freed. Shared by every
// manager (handles outlive worlds in tests).
class TweenSlots {
public:
    static uint32_t Acquire(Tween* tween, uint32_t& generation);
    static void Release(uint32_t slot);
    static Tween* Resolve(uint32_t slot, uint32_t generation);
    static void Reserve(size_t count);
};

}  // namespace detail
}  // namespace engine
