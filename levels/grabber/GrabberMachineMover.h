/*
 * Declares the component that owns the anchor's motion and the state that goes with it: travel
 * limits, contact counts, speed, sound and the damper timer. Drags, presses and stopper contacts
 * come in through the public methods, while the private references are looked up from cableJoint.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"
#include "framework/core/DeveloperSettings.h"
#include "levels/grabber/Stopper.h"

#include <string>

// Moves the cable anchor from which the head hangs, following the joystick,
// inside a rectangle around where it started; the head swings after it.
class GrabberMachineMover : public engine::Behaviour {
public:
    engine::Ref<Brackwell::Settings::DeveloperSettings> developerSettings;
    // Has to be set for any movement: without it OnDrag returns at once and Awake logs a warning.
    engine::Ref<engine::GameObject> cableJoint;
    engine::Ref<engine::Transform> cameraTarget;
    float openRadius = 9.0f;
    // Both limits are relative to the anchor's position on enabling; left at zero they pin it to
    // that x and y.
    engine::Vector2 limitMax{0.0f};
    engine::Vector2 limitMin{0.0f};
    std::string moveSound;

    static void Describe(engine::TypeInfo<GrabberMachineMover>& t);

    engine::Transform* CameraTarget() const { return cameraTarget.get(); }
    void OnDrag(engine::Vector3 amount);
    void OnButtonPress(bool isOpen);
    // A value of 1 reports a new contact; any other value is treated as its end.
    void UpdateStoppers(Stopper stopper, int value);
    void StopSound();

    float currentSpeed() const { return _currentSpeed; }
    bool isSoundPlaying() const { return _isSoundPlaying; }
    engine::Vector2 min() const { return _min; }
    engine::Vector2 max() const { return _max; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine StopSoundAfterFade();

    float _fadeTime = 0.3f;
    float _baseSpeed = 0.0f;
    bool _isSoundPlaying = false;
    float _currentSpeed = 0.0f;
    // Counts instead of flags, so that overlapping contacts on one side can be told apart from a
    // single one.
    int _stopLeft = 0, _stopRight = 0, _stopBottom = 0;
    engine::Vector3 _position{0.0f};
    float _distanceTravelled = 0.0f;
    // Stays null if cableJoint is missing or has no spring joint; UpdateStoppers then only keeps
    // the counts.
    engine::Ref<engine::SpringJoint> _springJoint;
    engine::Ref<engine::CapsuleCollider> _collider;
    float _originalColliderSize = 0.0f;
    engine::TweenHandle _tween;
    engine::RoutineHandle _stopRoutine;
    engine::Vector2 _min{0.0f}, _max{0.0f};
};
