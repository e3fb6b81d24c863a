/*
 * Routes presses from two input events into one handler, which stores the state and calls the
 * virtual Open or Close. The bodies here only play a sound; derived heads override them, call them
 * first and then add their own motion or force.
 */
#include "levels/grabber/GrabberMachine.h"

#include "framework/core/AudioUtility.h"
#include "framework/events/InputEvents.h"

using Brackwell::Events::InputEvents;

void GrabberMachine::Describe(engine::TypeInfo<GrabberMachine>& t) {
    t.Base<engine::Behaviour>()
        .Field("openSound", &GrabberMachine::openSound)
        .Field("closeSound", &GrabberMachine::closeSound)
        .Operation("Open", &GrabberMachine::Open)
        .Operation("Close", &GrabberMachine::Close);
}

void GrabberMachine::OnEnable() {
    InputEvents::OnButtonPress.Add(this, &GrabberMachine::OnGrabButtonPressed);
    InputEvents::OnOverrideButtonPress.Add(this, &GrabberMachine::OnGrabButtonPressed);
}

// Mirrors OnEnable: each Add needs its Remove, or the events would go on calling a disabled
// component.
void GrabberMachine::OnDisable() {
    InputEvents::OnButtonPress.Remove(this, &GrabberMachine::OnGrabButtonPressed);
    InputEvents::OnOverrideButtonPress.Remove(this, &GrabberMachine::OnGrabButtonPressed);
}

void GrabberMachine::Start() { Invoke(&GrabberMachine::DelayedOpen, 0.2f); }

void GrabberMachine::OnGrabButtonPressed(bool isOpen) {
    // Every press runs, also one that repeats the state.
    _isOpen = isOpen;
    // The state is stored before this virtual call, so an override already sees the new IsOpen.
    // Calling Open or Close directly leaves _isOpen as it was.
    if (isOpen) Open();
    else Close();
}

// Goes through the input event instead of calling Open, so the other listeners to the button start
// out open as well.
void GrabberMachine::DelayedOpen() { InputEvents::ButtonPress(true); }

void GrabberMachine::Open() { Utilities::AudioUtility::PlaySound(openSound); }

void GrabberMachine::Close() { Utilities::AudioUtility::PlaySound(closeSound); }

ENGINE_COMPONENT(GrabberMachine)
