/*
 * Converts drag input into motion of the cable anchor, bounded by a rectangle and by contact
 * counts, and derives the motor sound from the resulting speed. Awake fetches the joint's
 * components and OnEnable fixes the rectangle, so both have to run before the first drag. Button
 * presses change the capsule's radius. Stopper contacts feed the counts that filter later drags,
 * and a side contact also stiffens the spring joint for a while.
 */
#include "levels/grabber/GrabberMachineMover.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/AudioUtility.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/InputEvents.h"
#include "framework/events/LevelEvents.h"

using Brackwell::Events::InputEvents;
using Brackwell::Events::LevelEvents;

namespace {
// Only UpdateStoppers writes the damper, so the joint keeps its own configured value until the
// first contact that reaches it.
constexpr float kRestDamper = 25.0f;
constexpr float kSideHitDamper = 100.0f;
}  // namespace

void GrabberMachineMover::Describe(engine::TypeInfo<GrabberMachineMover>& t) {
    t.Base<engine::Behaviour>()
        .Field("developerSettings", &GrabberMachineMover::developerSettings)
        .Field("cableJoint", &GrabberMachineMover::cableJoint)
        .Field("cameraTarget", &GrabberMachineMover::cameraTarget)
        .Field("openRadius", &GrabberMachineMover::openRadius)
        .Field("limitMax", &GrabberMachineMover::limitMax)
        .Field("limitMin", &GrabberMachineMover::limitMin)
        .Field("moveSound", &GrabberMachineMover::moveSound)
        .Operation("StopSound", &GrabberMachineMover::StopSound);
}

void GrabberMachineMover::Awake() {
    if (!cableJoint) {
        Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(this, "No cable joint is set: the grabber cannot move");
        return;
    }
    _springJoint = cableJoint->GetComponent<engine::SpringJoint>();
    _collider = cableJoint->GetComponent<engine::CapsuleCollider>();
    // Remembered here because OnButtonPress overwrites the radius and needs this value to restore
    // it on close.
    if (_collider) _originalColliderSize = _collider->radius();
}

void GrabberMachineMover::OnEnable() {
    _baseSpeed = developerSettings ? developerSettings->grabberSpeed : 0.0f;
    if (cableJoint) {
        _position = cableJoint->transform().position();
        // The limits are offsets from the anchor's position at this moment: an anchor at x = 4
        // with limits -6 and 6 may travel from -2 to 10. Enabling the component again centres the
        // rectangle on wherever the anchor is then.
        _min = engine::Vector2(_position.x, _position.y) + limitMin;
        _max = engine::Vector2(_position.x, _position.y) + limitMax;
    }
    InputEvents::OnButtonPress.Add(this, &GrabberMachineMover::OnButtonPress);
    InputEvents::OnDrag.Add(this, &GrabberMachineMover::OnDrag);
    LevelEvents::OnEnded.Add(this, &GrabberMachineMover::StopSound);
}

void GrabberMachineMover::OnDisable() {
    InputEvents::OnButtonPress.Remove(this, &GrabberMachineMover::OnButtonPress);
    InputEvents::OnDrag.Remove(this, &GrabberMachineMover::OnDrag);
    LevelEvents::OnEnded.Remove(this, &GrabberMachineMover::StopSound);
}

void GrabberMachineMover::OnDrag(engine::Vector3 amount) {
    if (!cableJoint) return;
    engine::Transform& anchor = cableJoint->transform();
    engine::Vector3 previous = _position;
    engine::Vector3 p = anchor.position();
    _position = p;

    // The contact counts are applied before the step is computed, so blocked input never reaches
    // the anchor.
    engine::Vector2 a = Stoppers::Unblocked(amount, _stopLeft, _stopRight, _stopBottom);
    float ax = a.x, ay = a.y;

    const float dt = engine::Time::deltaTime();
    // With speed 10, dt 0.02 and full input the step is 0.2; from x = 9.9 and a limit of 10 the
    // anchor stops at 10. The z coordinate is carried over unchanged.
    float x = engine::Mathf::Clamp(p.x + dt * _baseSpeed * ax, _min.x, _max.x);
    float y = engine::Mathf::Clamp(p.y + ay * _baseSpeed * dt, _min.y, _max.y);
    engine::Vector3 next(x, y, p.z);
    anchor.SetPosition(next);

    _distanceTravelled = glm::distance(previous, next);
    // A paused frame moves nothing and has no speed.
    _currentSpeed = dt > 0.0f ? _distanceTravelled / dt : 0.0f;

    // The flag makes the sound calls run only when the speed crosses 1, not on every drag.
    if (_currentSpeed >= 1.0f && !_isSoundPlaying) {
        Utilities::AudioUtility::PlaySound(moveSound, true, 1.0f, _fadeTime);
        // A stop still waiting for its fade is cancelled, or it could fall into the sound that has
        // just been started again.
        StopRoutine(_stopRoutine);
        _isSoundPlaying = true;
    } else if (_currentSpeed < 1.0f && _isSoundPlaying) {
        Utilities::AudioUtility::PlaySound(moveSound, true, 0.0f, _fadeTime);
        _stopRoutine = StartRoutine(StopSoundAfterFade());
        _isSoundPlaying = false;
    }
}

engine::Routine GrabberMachineMover::StopSoundAfterFade() {
    co_await engine::WaitForSeconds(_fadeTime);
    // Checks the speed once more after the wait, so the sound is not cut if the anchor is moving
    // again.
    if (_currentSpeed < 1.0f) Utilities::AudioUtility::StopSound(moveSound);
}

void GrabberMachineMover::OnButtonPress(bool isOpen) {
    if (_collider) _collider->SetRadius(isOpen ? openRadius : _originalColliderSize);
}

void GrabberMachineMover::UpdateStoppers(Stopper stopper, int value) {
    Stoppers::Count(stopper, value, _stopLeft, _stopRight, _stopBottom);
    // Touching the floor limiter says nothing about the swing: a side hit's
    // timer keeps running, so the damper still comes back to rest on time.
    if (value == 1 && stopper == Stopper::Bottom) return;
    // Each new side hit restarts the full second, and the end of a contact needs no timer because
    // it restores the damper at once.
    _tween.Kill();
    if (!_springJoint) return;
    if (value != 1) {
        _springJoint->damper = kRestDamper;
        return;
    }
    // A side hit stiffens the swing for a second.
    _springJoint->damper = kSideHitDamper;
    // The callback holds its own reference to the joint and tests it, as the joint may be
    // destroyed within the second.
    engine::Ref<engine::SpringJoint> joint = _springJoint;
    _tween = engine::Tweens::DelayedCall(1.0f, [joint] {
                 if (joint) joint->damper = kRestDamper;
             }).SetOwner(*this);
}

void GrabberMachineMover::StopSound() { Utilities::AudioUtility::StopSound(moveSound); }

ENGINE_COMPONENT(GrabberMachineMover)
