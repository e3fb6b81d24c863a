/*
 * Turns raw input into per-frame state that game code can poll. HandleSdlEvent translates SDL
 * events and QueueEvent appends them to a queue; nothing a query reads changes until BeginFrame
 * drains that queue. BeginFrame clears the one-frame flags, applies the events in order, then
 * moves the two axes from the resulting key state. The queries read the single shared State, so
 * answers stay the same between two BeginFrame calls.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

#include <SDL.h>

#include <array>
#include <deque>
#include <set>

namespace engine {
namespace {

constexpr int kButtons = 3;
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct Axis {
    float value = 0.0f;
    float raw = 0.0f;
};

// The held arrays persist until a matching release, while down, up and text describe only the
// latest BeginFrame.
struct State {
    std::deque<InputEvent> queue;
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    Vector2 pointer{0.0f};
    std::string text;
    Axis horizontal, vertical;
    std::function<Vector2(float, float)> map;
    std::set<std::string> warnedAxes;
};

State& S() {
    static State s;
    return s;
}

size_t K(KeyCode k) { return static_cast<size_t>(k); }

// Opposite directions cancel to 0, while two keys for the same direction still count once, so the
// result is -1, 0 or 1.
float RawAxis(const State& s, KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    float v = 0.0f;
    if (s.keyHeld[K(posA)] || s.keyHeld[K(posB)]) v += 1.0f;
    if (s.keyHeld[K(negA)] || s.keyHeld[K(negB)]) v -= 1.0f;
    return v;
}

// Eases value towards raw at 3 units per second: with dt 0.1, a fresh press gives 0.3 after one
// step. On reversal from 0.6 to raw -1, value drops to 0 first and ends that step at -0.3.
void Advance(Axis& a, float raw, float dt) {
    const float sensitivity = 3.0f, gravity = 3.0f;
    a.raw = raw;
    if (raw != 0.0f) {
        if (a.value != 0.0f && (a.value > 0.0f) != (raw > 0.0f)) a.value = 0.0f;  // snap on reversal
        a.value = Mathf::MoveTowards(a.value, raw, sensitivity * dt);
    } else {
        a.value = Mathf::MoveTowards(a.value, 0.0f, gravity * dt);
    }
}

const Axis* FindAxis(const std::string& name) {
    State& s = S();
    if (name == "Horizontal") return &s.horizontal;
    if (name == "Vertical") return &s.vertical;
    // insert reports true only for a new name, so a name polled every frame warns once until
    // StartAfresh empties the set.
    if (s.warnedAxes.insert(name).second) Log::Warning("Input: unknown axis '" + name + "' reads as 0");
    return nullptr;
}

// These range checks run before any array access, so an unknown button or key reads as false
// instead of indexing out of bounds.
bool ButtonOk(int b) { return b >= 0 && b < kButtons; }
bool KeyOk(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }

}  // namespace

bool Input::GetMouseButtonDown(int b) { return ButtonOk(b) && S().down[static_cast<size_t>(b)]; }
bool Input::GetMouseButton(int b) { return ButtonOk(b) && S().held[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ButtonOk(b) && S().up[static_cast<size_t>(b)]; }
Vector3 Input::mousePosition() { return Vector3(S().pointer, 0.0f); }
int Input::touchCount() { return S().held[0] ? 1 : 0; }

bool Input::GetKeyDown(KeyCode k) { return KeyOk(k) && S().keyDown[K(k)]; }
bool Input::GetKey(KeyCode k) { return KeyOk(k) && S().keyHeld[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return KeyOk(k) && S().keyUp[K(k)]; }
bool Input::anyKeyDown() {
    for (bool d : S().keyDown)
        if (d) return true;
    for (bool d : S().down)
        if (d) return true;
    return false;
}

float Input::GetAxis(const std::string& axis) {
    const Axis* a = FindAxis(axis);
    return a ? a->value : 0.0f;
}
float Input::GetAxisRaw(const std::string& axis) {
    const Axis* a = FindAxis(axis);
    return a ? a->raw : 0.0f;
}

// The reference is to live state: its contents are replaced at the next BeginFrame, so copy the
// string to keep it.
const std::string& Input::inputString() { return S().text; }

void Input::QueueEvent(InputEvent event) { S().queue.push_back(std::move(event)); }

void Input::SetPointerMapping(std::function<Vector2(float, float)> map) { S().map = std::move(map); }

// Returns true for every input event type handled here, even when the event is dropped, and false
// for the rest, so the result does not tell whether something was queued.
bool Input::HandleSdlEvent(const SDL_Event& e) {
    State& s = S();
    auto mapped = [&](int x, int y) {
        // Positions are mapped on arrival, so a later change of mapping does not affect events
        // already queued.
        float fx = static_cast<float>(x), fy = static_cast<float>(y);
        return s.map ? s.map(fx, fy) : Vector2(fx, fy);
    };
    auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };
    InputEvent ev;
    switch (e.type) {
        // Touches arrive as SDL's emulated left mouse button, so one finger and
        // the mouse are the same primary pointer; raw finger events are left out.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = button(e.button.button);
            if (b < 0) return true;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            ev.button = b;
            ev.position = mapped(e.button.x, e.button.y);
            break;
        }
        case SDL_MOUSEMOTION:
            ev.type = InputEvent::Type::PointerMove;
            ev.position = mapped(e.motion.x, e.motion.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A repeat in the same batch as its first press would count as a second transition in
            // BeginFrame and be held over.
            if (e.key.repeat) return true;
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            ev.key = KeyCodeFromSdl(e.key.keysym.sym);
            if (ev.key == KeyCode::None) return true;
            break;
        case SDL_TEXTINPUT:
            ev.type = InputEvent::Type::Text;
            ev.text = e.text.text;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
    QueueEvent(std::move(ev));
    return true;
}

// A press and release queued together take two calls: the first sets down and held, the second
// clears held and sets up. Without this a quick tap would show both flags while held reads false.
void Input::BeginFrame(float dt) {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.text.clear();

    // Apply events in order; a second transition of the same button or key
    // waits for the next frame together with everything of that device after it.
    std::deque<InputEvent> later;
    std::array<bool, kButtons> buttonChanged{};
    std::array<bool, kKeys> keyChanged{};
    bool pointerBlocked = false;
    std::array<bool, kKeys> keyBlocked{};
    for (auto& ev : s.queue) {
        switch (ev.type) {
            case InputEvent::Type::PointerMove:
                if (pointerBlocked) later.push_back(ev);
                else s.pointer = ev.position;
                break;
            case InputEvent::Type::PointerDown:
            case InputEvent::Type::PointerUp: {
                if (!ButtonOk(ev.button)) break;
                auto b = static_cast<size_t>(ev.button);
                bool press = ev.type == InputEvent::Type::PointerDown;
                // One blocked button holds back the whole pointer, moves included. For press,
                // release, then move to (50, 50), the pointer stays at the press position this
                // frame, so the release is not seen at the wrong place.
                if (pointerBlocked || buttonChanged[b]) {
                    pointerBlocked = true;
                    later.push_back(ev);
                    break;
                }
                s.pointer = ev.position;
                // A redundant event still moves the pointer but raises no flag and does not use up
                // the button's one transition.
                if (press == s.held[b]) break;  // already in that state
                s.held[b] = press;
                (press ? s.down : s.up)[b] = true;
                buttonChanged[b] = true;
                break;
            }
            case InputEvent::Type::KeyDown:
            case InputEvent::Type::KeyUp: {
                if (!KeyOk(ev.key)) break;
                size_t k = K(ev.key);
                bool press = ev.type == InputEvent::Type::KeyDown;
                // Keys block one by one, so a held-over key does not delay the others.
                if (keyBlocked[k] || keyChanged[k]) {
                    keyBlocked[k] = true;
                    later.push_back(ev);
                    break;
                }
                if (press == s.keyHeld[k]) break;
                s.keyHeld[k] = press;
                (press ? s.keyDown : s.keyUp)[k] = true;
                keyChanged[k] = true;
                break;
            }
            case InputEvent::Type::Text:
                s.text += ev.text;
                break;
        }
    }
    // Held-over events keep their order and come before anything queued afterwards.
    s.queue = std::move(later);

    // A negative step would push the axes away from their targets; at 0 raw still updates.
    if (dt < 0.0f) dt = 0.0f;
    Advance(s.horizontal, RawAxis(s, KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D), dt);
    Advance(s.vertical, RawAxis(s, KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W), dt);
}

namespace {
// The mapping is moved out before the reset because it must outlive a game. Held keys are
// forgotten: one still physically down reads as up, and its later release is ignored because it
// matches the cleared state.
void StartAfresh() {
    State& s = S();
    auto map = std::move(s.map);
    s = State();
    s.map = std::move(map);
}
}  // namespace

}  // namespace engine

ENGINE_RUN_STATE(engine::StartAfresh)
