#pragma once
#include <string>
#include <string_view>

namespace engine {

// The animation effects a label can carry as tags (<wave>...</wave>). The tag
// name is the member's name in lower case.
enum class TextEffect {
    None = 0,
    Bounce,
    Dangle,
    Fade,
    Incr,
    Pend,
    Rainb,
    Rot,
    Shake,
    Slide,
    Swing,
    Wave,
    Wiggle,
};

inline constexpr int kTextEffectCount = 13;

// "" for None.
const char* TextEffectTag(TextEffect effect);
// None when the name is not an effect tag (names are matched exactly, lower case).
TextEffect TextEffectFromTag(std::string_view tag);

}  // namespace engine
