#pragma once
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <string>

union SDL_Event;

namespace engine {

// A raw happening from a device or a script, queued until the next frame
// start samples it.
struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text };
    Type type = Type::PointerMove;
    Vector2 position{0.0f};  // screen pixels, origin bottom-left (pointer events)
    int button = 0;          // 0 primary (left mouse button or the first finger)
    KeyCode key = KeyCode::None;
    std::string text;
};

// The state of pointer, keys and axes as sampled at the start of the frame.
// Each pointer button and each key makes at most one transition per frame:
// a release queued in the same frame as its press is applied in the next, so
// "went down" and "went up" are both seen, in two frames.
class Input {
public:
    // Pointer (button 0 is the primary pointer: mouse button or touch).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left, y up; z is 0.
    static Vector3 mousePosition();
    // 1 while the primary pointer is held (a touch screen's finger count).
    static int touchCount();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // "Horizontal" (left/right arrows, A/D) and "Vertical" (up/down arrows,
    // W/S): -1..1, easing towards the keys at 3 units a second (snapping
    // through zero when reversed). GetAxisRaw is -1, 0 or 1. Other names: 0
    // with one warning per name.
    static float GetAxis(const std::string& axis);
    static float GetAxisRaw(const std::string& axis);

    // Text typed since the last frame start (UTF-8).
    static const std::string& inputString();

    // Feeding.
    static void QueueEvent(InputEvent event);
    // Window point (origin top-left) -> screen point; set by the app from the display.
    static void SetPointerMapping(std::function<Vector2(float, float)> map);
    // Translates an SDL event into queued events; false when it is not input.
    static bool HandleSdlEvent(const SDL_Event& event);

    // The frame start: applies queued events and advances the axes.
    static void BeginFrame(float unscaledDeltaTime);
    // Every new world forgets the states and queued events of the last game
    // (RunState); the pointer mapping of the display stays.
};

}  // namespace engine
