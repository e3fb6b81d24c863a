/*
 * Translates between KeyCode values, their names and SDL key symbols. Both name lookups use one
 * table whose index is the enum value, so the table's order has to follow the enum's. The SDL
 * mapping is arithmetic for letters, digits and function keys, and a switch for the rest.
 */
#include "engine/input/KeyCode.h"

#include <SDL.h>

#include <array>

namespace engine {
namespace {
const auto& kNames = EnumNames<KeyCode>::names;
}  // namespace

const char* KeyCodeName(KeyCode key) {
    // A negative value wraps to a huge index here, so it yields "None" just as Count does.
    auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

bool KeyCodeFromName(const std::string& name, KeyCode& out) {
    // The match is exact and case-sensitive; "None" itself is found and returns true with
    // KeyCode::None.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            out = static_cast<KeyCode>(i);
            return true;
        }
    return false;
}

KeyCode KeyCodeFromSdl(int k) {
    // Offsets within a run carry over, so both sides must stay contiguous: SDLK_d - SDLK_a is 3,
    // and A + 3 is D.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

}  // namespace engine
