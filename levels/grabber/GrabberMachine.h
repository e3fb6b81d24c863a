#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <string>

// Base of every grab head: turns the grab button's presses into Open and
// Close, plays their sounds, and opens the machine 0.2 s into the level.
class GrabberMachine : public engine::Behaviour {
public:
    std::string openSound;
    std::string closeSound;

    static void Describe(engine::TypeInfo<GrabberMachine>& t);

    const std::string& OpenSound() const { return openSound; }
    const std::string& CloseSound() const { return closeSound; }
    bool IsOpen() const { return _isOpen; }

    void OnGrabButtonPressed(bool isOpen);
    void DelayedOpen();
    virtual void Open();
    virtual void Close();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    bool _isOpen = false;
};
