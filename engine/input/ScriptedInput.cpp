/*
 * Builds input events for a test and passes them to Input::QueueEvent, through one helper for
 * pointers and one for keys, or directly for text. The sampled state stays as it is until the next
 * Input::BeginFrame.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {
void Pointer(InputEvent::Type type, Vector2 p, int button) {
    InputEvent e;
    e.type = type;
    e.position = p;
    e.button = button;
    Input::QueueEvent(std::move(e));
}
void Key(InputEvent::Type type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    Input::QueueEvent(std::move(e));
}
}  // namespace

void ScriptedInput::Press(Vector2 p, int button) { Pointer(InputEvent::Type::PointerDown, p, button); }
void ScriptedInput::Release(Vector2 p, int button) { Pointer(InputEvent::Type::PointerUp, p, button); }
void ScriptedInput::Release(int button) {
    // This is the last sampled position, so a Move queued since the frame start does not count
    // yet.
    Vector3 p = Input::mousePosition();
    Pointer(InputEvent::Type::PointerUp, {p.x, p.y}, button);
}
void ScriptedInput::Move(Vector2 p) { Pointer(InputEvent::Type::PointerMove, p, 0); }
void ScriptedInput::Tap(Vector2 p, int button) {
    Press(p, button);
    Release(p, button);
}
void ScriptedInput::KeyPress(KeyCode key) { Key(InputEvent::Type::KeyDown, key); }
void ScriptedInput::KeyRelease(KeyCode key) { Key(InputEvent::Type::KeyUp, key); }
void ScriptedInput::Type(const std::string& text) {
    // The whole string travels as one event, and no key events are queued with it.
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = text;
    Input::QueueEvent(std::move(e));
}

}  // namespace engine
