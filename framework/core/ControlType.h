#pragma once
#include "engine/scene/FieldTraits.h"

#include <array>

namespace Brackwell::Settings {

// The grabber's control scheme (the digits belong to the names).
enum class ControlType { FourDirection_0 = 0, HorizontalOnly_1 = 1, Automatic_2 = 2 };

}  // namespace Brackwell::Settings

template <>
struct engine::EnumNames<Brackwell::Settings::ControlType> {
    static constexpr std::array<const char*, 3> names{"FourDirection_0", "HorizontalOnly_1", "Automatic_2"};
};
