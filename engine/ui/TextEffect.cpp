/*
 * Maps effects to tag names and back through one table indexed by the enum's value, so the table
 * must keep the enum's order.
 */
#include "engine/ui/TextEffect.h"

namespace engine {

namespace {
constexpr const char* kTags[kTextEffectCount] = {"",     "bounce", "dangle", "fade",  "incr",  "pend",  "rainb",
                                                 "rot",  "shake",  "slide",  "swing", "wave",  "wiggle"};
}

const char* TextEffectTag(TextEffect effect) {
    int i = static_cast<int>(effect);
    // An integer cast to the enum can be out of range and must not index past the table.
    if (i < 0 || i >= kTextEffectCount) return "";
    return kTags[i];
}

TextEffect TextEffectFromTag(std::string_view tag) {
    for (int i = 1; i < kTextEffectCount; ++i)
        if (tag == kTags[i]) return static_cast<TextEffect>(i);
    return TextEffect::None;
}

}  // namespace engine
