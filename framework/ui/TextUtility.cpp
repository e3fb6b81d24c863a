/*
 * Builds tagged text from an effect or a custom tag name: Wave and "Hi" give "<wave>Hi</wave>".
 */
#include "framework/ui/TextUtility.h"

#include <cctype>

namespace Brackwell::Utilities::UI {

std::string TextUtility::TagName(Effect effect) {
    const auto& names = engine::EnumNames<Effect>::names;
    const auto i = static_cast<size_t>(effect);
    // The range check guards the array against a value cast from outside the enum.
    if (effect == Effect::None || i >= names.size()) return {};
    std::string tag = names[i];
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tag;
}

std::string TextUtility::AnimatedText(Effect effect, const std::string& text) {
    const std::string tag = TagName(effect);
    if (tag.empty()) return text;
    return AnimatedText(tag, text);
}

std::string TextUtility::AnimatedText(const std::string& customTag, const std::string& text) {
    return "<" + customTag + ">" + text + "</" + customTag + ">";
}

}  // namespace Brackwell::Utilities::UI
