/*
 * Takes a car to one of two endings: breaking on impact or driving off. While the body is
 * kinematic, Update keeps checking for ground below, and a later collision of the released body
 * acts on the last result. Go chains the passenger's walk, turn and boarding to DriveOff, each
 * step starting when the one before completes. The callbacks hold a Ref to the car and test it
 * before use, since they run later.
 */
#include "levels/transport/CargoCar.h"

#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"
#include "framework/core/AudioUtility.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/LevelEvents.h"
#include "levels/transport/CharacterBase.h"

using Brackwell::Events::LevelEvents;
using Brackwell::Utilities::Debuggers::CustomLogger;

namespace {
// Brings each angle into the range from 0 up to 360, so -90 becomes 270.
engine::Vector3 Wrap360(engine::Vector3 e) {
    for (int i = 0; i < 3; ++i) e[i] = engine::Mathf::Repeat(e[i], 360.0f);
    return e;
}
}  // namespace

void CarDoor::Describe(engine::TypeInfo<CarDoor>& t) {
    t.Field("door", &CarDoor::door).Field("openDuration", &CarDoor::openDuration).Field("openRotation", &CarDoor::openRotation);
}

// Records the closed pose, so it must run before the door is first opened; without it Close would
// turn the door to zero angles.
void CarDoor::Init() {
    if (door) _closeRotation = Wrap360(door->localEulerAngles());
}

void CarDoor::Open() {
    if (door) engine::TransformTweens::LocalRotate(*door, openRotation, openDuration, engine::RotateMode::Shortest);
}

void CarDoor::Close() {
    if (door) engine::TransformTweens::LocalRotate(*door, _closeRotation, openDuration, engine::RotateMode::Shortest);
}

void CargoCar::Describe(engine::TypeInfo<CargoCar>& t) {
    t.Base<engine::Behaviour>()
        .Field("disableOnStop", &CargoCar::disableOnStop)
        .Field("speed", &CargoCar::speed)
        .Field("useTarget", &CargoCar::useTarget)
        .Field("moveTarget", &CargoCar::moveTarget)
        .Field("moveDistance", &CargoCar::moveDistance)
        .Field("moveDelay", &CargoCar::moveDelay)
        .Field("ease", &CargoCar::ease)
        .Field("wheelSpeedMultiplier", &CargoCar::wheelSpeedMultiplier)
        .Field("wheels", &CargoCar::wheels)
        .Field("doors", &CargoCar::doors)
        .Field("broken", &CargoCar::broken)
        .Field("passengerMoveDelay", &CargoCar::passengerMoveDelay)
        .Field("passengerTarget", &CargoCar::passengerTarget)
        .Field("groundLayer", &CargoCar::groundLayer)
        .Field("range", &CargoCar::range)
        .Field("moveSound", &CargoCar::moveSound)
        .Field("breakSound", &CargoCar::breakSound)
        .Operation("Break", &CargoCar::Break)
        .Operation("Go", &CargoCar::Go);
}

void CargoCar::Awake() { _rigidbody = GetComponent<engine::Rigidbody>(); }

void CargoCar::Start() {
    for (CarDoor& d : doors) d.Init();
    if (broken) broken->SetActive(false);
}

void CargoCar::SetPassenger(Characters::CharacterPassenger* p) { passenger = p; }

void CargoCar::Update() {
    // Only while held: the value at the release decides the landing.
    if (!_rigidbody || !_rigidbody->isKinematic()) return;
    // The ray follows the car's own down axis, so a tilted car looks sideways for its ground. No
    // hit on groundLayer within range means it will break.
    _willBreak = !engine::Physics::Raycast(transform().position(), -transform().up(), range, groundLayer.value);
}

void CargoCar::OnCollisionEnter(const engine::Collision& collision) {
    // Kinematic covers both being held and driving off, since DriveOff sets it too, so contacts in
    // either state do no damage.
    if (!_rigidbody || _rigidbody->isKinematic()) return;
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    // Touching something on the car's own layer or the grabber is not a landing.
    if (other->layer() == gameObject().layer() || other->layer() == engine::LayerMask::NameToLayer("Grabber")) return;
    if (_willBreak) Break();
}

// Runs once: the flag is set before the event, so a second call returns at once. Without a broken
// model the level still fails, but the car stays visible and its passenger does not react.
void CargoCar::Break() {
    if (_isBroken) return;
    _isBroken = true;
    LevelEvents::Failed();
    if (!broken) return;
    Utilities::AudioUtility::PlaySound(breakSound);
    // Detached with its world pose kept, because a child of the car would be hidden when the car
    // is deactivated below.
    broken->transform().SetParent(nullptr, true);
    broken->SetActive(true);
    for (auto& wheel : wheels) {
        if (!wheel) continue;
        // A draw of 0 gives the wheel a collider and body of its own, so it can come loose; the
        // others just stay attached to the wreck. The mesh is made convex because a moving
        // rigidbody cannot collide with a concave one.
        if (engine::Random::Range(0, 2) == 0) {
            wheel->gameObject().AddComponent<engine::MeshCollider>().SetConvex(true);
            wheel->gameObject().AddComponent<engine::Rigidbody>();
        }
        wheel->SetParent(&broken->transform(), true);
    }
    if (passenger) passenger->SetEmoji(Emojis::EmojiType::Bad);
    gameObject().SetActive(false);
}

// Without a passenger or a place to walk to, the car skips boarding and drives off at once.
void CargoCar::Go() {
    if (!passenger || !passengerTarget) {
        DriveOff();
        return;
    }
    Characters::CharacterPassenger* p = passenger.get();
    p->SetEmoji(Emojis::EmojiType::Good);
    engine::Vector3 target = passengerTarget->position();
    // The target is brought to the passenger's height, so the walk is level and LookAt does not
    // tip the passenger. This moves the target object itself.
    target.y = p->transform().position().y;
    passengerTarget->SetPosition(target);
    p->transform().LookAt(target);
    engine::Ref<CargoCar> self(this);
    p->Move(target, [self] {
        if (self) self->OnPassengerArrived();
    }, 0.0f, passengerMoveDelay);
}

void CargoCar::OnPassengerArrived() {
    // Tested again because either reference may have gone during the walk.
    if (!passenger || !passengerTarget) return DriveOff();
    engine::Ref<CargoCar> self(this);
    engine::TransformTweens::RotateQuaternion(passenger->transform(), passengerTarget->rotation(), 0.3f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (self) self->StartRoutine(self->Board());
        });
}

// The waits are fixed whatever openDuration is: the passenger is hidden 0.5 seconds after the
// doors start to open, and the car leaves at 1.2 seconds.
engine::Routine CargoCar::Board() {
    for (CarDoor& d : doors) d.Open();
    co_await engine::WaitForSeconds(0.5f);
    if (passenger) passenger->gameObject().SetActive(false);
    for (CarDoor& d : doors) d.Close();
    co_await engine::WaitForSeconds(0.7f);
    DriveOff();
}

void CargoCar::DriveOff() {
    _isDriving = true;
    Utilities::AudioUtility::PlaySound(moveSound);
    // Leaves the movement to the tween instead of gravity and contacts.
    if (_rigidbody) _rigidbody->SetKinematic(true);
    engine::Ref<CargoCar> self(this);
    auto stop = [self] {
        if (self) self->Stop();
    };
    if (useTarget && moveTarget) {
        engine::TransformTweens::Rotate(transform(), {0.0f, 180.0f, 0.0f}, 0.5f).SetDelay(moveDelay);
        // Only x and z come from the target; the car keeps its own height.
        engine::Vector3 destination{moveTarget->position().x, transform().position().y, moveTarget->position().z};
        engine::TransformTweens::Move(transform(), destination, speed)
            .SetSpeedBased(true)
            .SetDelay(moveDelay)
            .SetEase(ease)
            .OnComplete(stop);
    } else {
        if (useTarget)
            CustomLogger::LogWarning(this, "The car should drive to a target it does not have: it drives straight on");
        // Relative and speed based: with the defaults, 30 units at speed 30 take one second after
        // the delay.
        engine::TransformTweens::Move(transform(), transform().forward() * moveDistance, speed)
            .SetRelative(true)
            .SetSpeedBased(true)
            .SetDelay(moveDelay)
            .SetEase(ease)
            .OnComplete(stop);
    }
    for (auto& wheel : wheels) {
        if (!wheel) continue;
        // Clears an earlier tween first, so that endless spins do not pile up on one wheel.
        engine::Tweens::Kill(*wheel);
        // Each loop adds another half turn to the last. With the defaults the rate is 30 * 10 =
        // 300 degrees per second, so a loop takes 0.6 seconds.
        engine::TransformTweens::LocalRotate(*wheel, {180.0f, 0.0f, 0.0f}, speed * wheelSpeedMultiplier,
                                             engine::RotateMode::LocalAxisAdd)
            .SetSpeedBased(true)
            .SetRelative(true)
            .SetDelay(moveDelay)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
}

// The wheel loops have no end of their own and must be killed here, or they would go on turning on
// a car that stays active.
void CargoCar::Stop() {
    if (engine::Tweens::IsTweening(transform())) engine::Tweens::Kill(transform());
    for (auto& wheel : wheels)
        if (wheel) engine::Tweens::Kill(*wheel);
    if (disableOnStop) gameObject().SetActive(false);
}

ENGINE_STRUCT(CarDoor)
ENGINE_COMPONENT(CargoCar)
