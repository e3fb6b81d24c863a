#pragma once
#include "engine/core/Math.h"
#include "engine/scene/FieldTraits.h"

// The sides of the play area that a movement limiter blocks. There is no top.
enum class Stopper { Left = 0, Right = 1, Bottom = 2 };

template <>
struct engine::EnumNames<Stopper> {
    static constexpr std::array<const char*, 3> names{"Left", "Right", "Bottom"};
};

// What both movers of the grabber do with their stopper counters (how many
// grabber colliders are inside a limiter of each side now).
namespace Stoppers {

// Adds `value` (1: entered, -1: left) to the counter of `side`.
void Count(Stopper side, int value, int& left, int& right, int& bottom);
// The drag with what goes towards a blocked side taken out. Movement of 0.01
// or less towards a blocked side is let through; upward movement is never
// blocked.
engine::Vector2 Unblocked(const engine::Vector3& amount, int left, int right, int bottom);

}  // namespace Stoppers
