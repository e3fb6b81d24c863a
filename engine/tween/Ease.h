#pragma once

namespace engine {

// The standard easing curves. `Unset` stands for the library default
// (Tweens::DefaultEase), so a tween that names no ease follows whatever the
// game picked once for everything.
enum class Ease {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

namespace Eases {

// The ease a tween without one uses. Out-quad: quick to respond, soft landing.
inline constexpr Ease kLibraryDefault = Ease::OutQuad;

// Progress in [0, 1] mapped through the curve. Back and elastic curves leave
// [0, 1] on the way; every curve gives exactly 0 at 0 and 1 at 1.
// `Unset` evaluates the current default.
float Evaluate(Ease ease, float t);

// Names as written in designer data ("OutQuad"); nullptr for an unknown value.
const char* Name(Ease ease);
// False (and `out` untouched) for an unknown name.
bool FromName(const char* name, Ease& out);

}  // namespace Eases
}  // namespace engine
