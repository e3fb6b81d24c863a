#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Brackwell::Events {

// The player's input as the level hears it: joystick drags, the grab button.
class InputEvents {
public:
    InputEvents() = delete;

    inline static engine::Event<engine::Vector3> OnTap;
    inline static engine::Event<engine::Vector3> OnDrag;  // the joystick direction as (x, y, 0)
    inline static engine::Event<> OnRelease;
    inline static engine::Event<bool> OnButtonPress;  // true opens the grabbing head, false closes it
    inline static engine::Event<bool> OnOverrideButtonPress;
    inline static engine::Event<bool> OnOverrideButtonIcon;
    inline static engine::Event<> OnHorizontalButtonPress;
    inline static engine::Event<> OnAutoButtonUp;
    inline static engine::Event<> OnAutoButtonDown;

    static void Tap(engine::Vector3 inputPos) { OnTap.Raise(inputPos); }
    static void Drag(engine::Vector3 inputPos) { OnDrag.Raise(inputPos); }
    static void Release() { OnRelease.Raise(); }
    static void ButtonPress(bool isOpen) { OnButtonPress.Raise(isOpen); }
    static void OverrideButtonPress(bool isOpen) { OnOverrideButtonPress.Raise(isOpen); }
    static void OverrideButtonIcon(bool isOpen) { OnOverrideButtonIcon.Raise(isOpen); }
    static void HorizontalButtonPress() { OnHorizontalButtonPress.Raise(); }
    static void AutoButtonUp() { OnAutoButtonUp.Raise(); }
    static void AutoButtonDown() { OnAutoButtonDown.Raise(); }
};

}  // namespace Brackwell::Events
