#pragma once
#include "engine/scene/FieldTraits.h"

// The sides of the play area that a movement limiter blocks. There is no top.
enum class Stopper { Left = 0, Right = 1, Bottom = 2 };

template <>
struct engine::EnumNames<Stopper> {
    static constexpr std::array<const char*, 3> names{"Left", "Right", "Bottom"};
};
