#pragma once
#include "engine/input/Input.h"

namespace engine {

// Drives Input from a test: each call queues what a device would have sent;
// the next frame start applies it under the same one-transition rule.
class ScriptedInput {
public:
    static void Press(Vector2 screenPoint, int button = 0);
    static void Release(Vector2 screenPoint, int button = 0);
    static void Release(int button = 0);  // where the pointer is
    static void Move(Vector2 screenPoint);
    // Press and release queued together: down in the next frame, up in the one after.
    static void Tap(Vector2 screenPoint, int button = 0);
    static void KeyPress(KeyCode key);
    static void KeyRelease(KeyCode key);
    static void Type(const std::string& text);
};

}  // namespace engine
