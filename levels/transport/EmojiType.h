/*
 * Defines the moods, whose values serve as indexes into names, so both keep one order.
 */
#pragma once
#include "engine/scene/FieldTraits.h"

namespace Emojis {

enum class EmojiType { Neutral = 0, Good = 1, Bad = 2 };

}  // namespace Emojis

template <>
struct engine::EnumNames<Emojis::EmojiType> {
    static constexpr std::array<const char*, 3> names{"Neutral", "Good", "Bad"};
};
