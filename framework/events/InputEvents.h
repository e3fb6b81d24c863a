#pragma once
#include "engine/core/Channel.h"
#include "engine/core/Math.h"

namespace Brackwell::Events {

// The player's input as the level hears it: joystick drags, the grab button.
class InputEvents {
public:
    InputEvents() = delete;

    inline static engine::Channel<engine::Vector3> OnTap;
    inline static engine::Channel<engine::Vector3> OnDrag;  // the joystick direction as (x, y, 0)
    inline static engine::Channel<> OnRelease;
    inline static engine::Channel<bool> OnButtonPress;  // true opens the grabbing head, false closes it
    inline static engine::Channel<bool> OnOverrideButtonPress;
    inline static engine::Channel<bool> OnOverrideButtonIcon;
    inline static engine::Channel<> OnHorizontalButtonPress;
    inline static engine::Channel<> OnAutoButtonUp;
    inline static engine::Channel<> OnAutoButtonDown;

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
