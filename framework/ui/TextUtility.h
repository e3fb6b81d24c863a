#pragma once
#include "engine/scene/FieldTraits.h"

#include <array>
#include <string>

namespace Brackwell::Utilities::UI {

// Wraps text in the effect tags that the text animator on a label animates.
class TextUtility {
public:
    TextUtility() = delete;

    enum class Effect { None, Bounce, Dangle, Fade, Incr, Pend, Rainb, Rot, Shake, Slide, Swing, Wave, Wiggle };

    // The tag name: the member's name in lower case; "" for None.
    static std::string TagName(Effect effect);
    // "<tag>text</tag>"; None (or a value outside the list) leaves the text as it is.
    static std::string AnimatedText(Effect effect, const std::string& text);
    static std::string AnimatedText(const std::string& customTag, const std::string& text);
};

}  // namespace Brackwell::Utilities::UI

template <>
struct engine::EnumNames<Brackwell::Utilities::UI::TextUtility::Effect> {
    static constexpr std::array<const char*, 13> names{"None",  "Bounce", "Dangle", "Fade",  "Incr",
                                                       "Pend",  "Rainb",  "Rot",    "Shake", "Slide",
                                                       "Swing", "Wave",   "Wiggle"};
};
