#pragma once
#include <array>
#include <string>

namespace engine {

// Keyboard keys the game can ask about (designer data names them as written
// here, e.g. "W", "BackQuote", "LeftArrow").
enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    BackQuote, Minus, Equals, Comma, Period, Slash,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

const char* KeyCodeName(KeyCode key);
// False (and `out` untouched) for an unknown name.
bool KeyCodeFromName(const std::string& name, KeyCode& out);
// SDL key symbol -> key; None when the game has no name for it.
KeyCode KeyCodeFromSdl(int sdlKeycode);

// Key names for designer fields of type KeyCode (the scene layer's enum reader).
template <class E> struct EnumNames;
template <> struct EnumNames<KeyCode> {
    static constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> names = {
        "None",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
        "T", "U", "V", "W", "X", "Y", "Z",
        "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
        "Space", "Return", "Escape", "Backspace", "Tab", "Delete",
        "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
        "BackQuote", "Minus", "Equals", "Comma", "Period", "Slash",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    };
};

}  // namespace engine
