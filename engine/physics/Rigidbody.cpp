/*
 * Keeps a body's settings on the component and mirrors them into a raw physics body whenever one
 * exists. The setters store their value first, so it holds while _raw is null, and ApplySettings
 * can push the whole set at once. Forces and velocities have no stored copy: they go through
 * PhysicsWorld::RawOf and are dropped while the body is kinematic. Teleports write the transform
 * and the raw body together, then note the transform's pose version in _seenVersion. Enabling,
 * disabling and destruction are handed on to PhysicsWorld.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {

// Registers the setters rather than the fields, so values written through the registry get the
// same clamping and reach the raw body too.
void Rigidbody::Describe(TypeInfo<Rigidbody>& t) {
    t.Property<float>("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property<float>("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property<float>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
        .Property<uint32_t>("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
        .Property<float>("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::SetMaxAngularVelocity);
}

// Find is used because Get would make a world during teardown.
Rigidbody::~Rigidbody() {
    if (_raw)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->Destroy(*this);
}

// Brings a raw body in line with every stored setting; without one it does nothing, since the
// values wait in the fields.
void Rigidbody::ApplySettings() {
    if (!_raw) return;
    _raw->SetMass(_mass);
    _raw->drag = _drag;
    _raw->angularDrag = _angularDrag;
    _raw->useGravity = _useGravity;
    _raw->maxAngularVelocity = _maxAngularVelocity;
    _raw->SetKinematic(_isKinematic);
    _raw->SetConstraints(_constraints);
    // nullopt means no override, the same value ResetCenterOfMass sends, so a centre nobody set is
    // not forced to zero.
    _raw->SetCenterOfMass(_hasCenterOfMass ? std::optional<Vector3>(_centerOfMass) : std::nullopt);
}

// NaN and infinity leave the old mass in place. Zero and negative values are raised to 1e-7, so
// SetMass(-3) stores 1e-7 and the stored mass stays above zero.
void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass)) return;
    _mass = std::max(mass, 1e-7f);
    if (_raw) _raw->SetMass(_mass);
}

// Unlike the mass, a non-finite drag is not ignored but stored as 0; negative values also become
// 0.
void Rigidbody::SetDrag(float drag) {
    _drag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (_raw) _raw->drag = _drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (_raw) _raw->angularDrag = _angularDrag;
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_raw) {
        _raw->useGravity = use;
        // A sleeping body would otherwise stay where it is after gravity is switched on.
        _raw->WakeUp();
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the same mode again must not reset the raw body's pose to the transform's.
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (_raw) {
        _raw->SetKinematic(kinematic);
        // A body turning kinematic starts from where its transform is.
        _raw->SetPose(transform().position(), transform().rotation());
        // The raw body now matches the transform, so this pose version counts as already seen.
        _seenVersion = transform().poseVersion();
    }
}

// Bits outside kFreezeAll are dropped before the value is stored or passed on.
void Rigidbody::SetConstraints(uint32_t constraints) {
    _constraints = constraints & kFreezeAll;
    if (_raw) _raw->SetConstraints(_constraints);
}

// A non-finite limit falls back to 7, the field's initial value; a negative one becomes 0.
void Rigidbody::SetMaxAngularVelocity(float w) {
    _maxAngularVelocity = std::isfinite(w) ? std::max(w, 0.0f) : 7.0f;
    if (_raw) _raw->maxAngularVelocity = _maxAngularVelocity;
}

// While a raw body exists its own centre is returned, which need not equal _centerOfMass when no
// override is set.
Vector3 Rigidbody::centerOfMass() const { return _raw ? _raw->centerOfMass() : _centerOfMass; }

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    _hasCenterOfMass = true;
    _centerOfMass = local;
    if (_raw) _raw->SetCenterOfMass(local);
}

void Rigidbody::ResetCenterOfMass() {
    _hasCenterOfMass = false;
    if (_raw) _raw->SetCenterOfMass(std::nullopt);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (_raw) {
        // The scene is flushed before the centre is read, so keep this order.
        _raw->scene().Flush();
        return _raw->worldCenterOfMass();
    }
    return transform().TransformPoint(_centerOfMass);
}

Vector3 Rigidbody::velocity() const { return _raw ? _raw->velocity() : Vector3(0.0f); }

// RawOf returns a reference, so _raw needs no test here, unlike in the settings above.
void Rigidbody::SetVelocity(const Vector3& v) {
    if (_isKinematic) return;
    PhysicsWorld::Get().RawOf(*this).SetVelocity(v);
}

Vector3 Rigidbody::angularVelocity() const { return _raw ? _raw->angularVelocity() : Vector3(0.0f); }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (_isKinematic) return;
    PhysicsWorld::Get().RawOf(*this).SetAngularVelocity(w);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return _raw ? _raw->GetPointVelocity(worldPoint) : Vector3(0.0f);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (_isKinematic) return;
    PhysicsWorld::Get().RawOf(*this).AddForce(force, mode);
}

// Turns the force from body space to world space; AddForce then does the kinematic check. For a
// body turned 180 degrees about Y, (0, 0, 5) is applied as (0, 0, -5).
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (_isKinematic) return;
    PhysicsWorld::Get().RawOf(*this).AddTorque(torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (_isKinematic) return;
    PhysicsWorld::Get().RawOf(*this).AddForceAtPosition(force, position, mode);
}

Vector3 Rigidbody::position() const { return _raw ? _raw->position() : transform().position(); }
Quaternion Rigidbody::rotation() const { return _raw ? _raw->rotation() : transform().rotation(); }

// The transform is written first so that the version read below includes this write. The raw body
// keeps its own rotation, which may be newer than the transform's.
void Rigidbody::SetPosition(const Vector3& p) {
    transform().SetPosition(p);
    if (_raw) {
        _raw->SetPose(p, _raw->rotation());
        _seenVersion = transform().poseVersion();
    }
}

void Rigidbody::SetRotation(const Quaternion& q) {
    transform().SetRotation(q);
    if (_raw) {
        _raw->SetPose(_raw->position(), q);
        _seenVersion = transform().poseVersion();
    }
}

// A kinematic body gets only its transform moved. _seenVersion is left behind on purpose, so the
// change still counts as unseen; a dynamic body is teleported instead.
void Rigidbody::MovePosition(const Vector3& p) {
    if (!_isKinematic) return SetPosition(p);
    transform().SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!_isKinematic) return SetRotation(q);
    transform().SetRotation(q);
}

// Without a raw body this reports awake.
bool Rigidbody::IsSleeping() const { return _raw && _raw->IsSleeping(); }
void Rigidbody::Sleep() {
    if (_raw) _raw->Sleep();
}
void Rigidbody::WakeUp() {
    if (_raw) _raw->WakeUp();
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Enable(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Disable(*this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Destroy(*this);
}

void Rigidbody::OnTransformParentChanged() {
    // The colliders below may now belong to another body; a kinematic body
    // keeps following its transform wherever it hangs.
    PhysicsWorld* w = PhysicsWorld::Find();
    // Without a world, or while this body is unregistered, its colliders are left as they are.
    if (!w || !_registered) return;
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>())
        if (c->_registered) w->Reattach(*c);
}

}  // namespace engine

ENGINE_COMPONENT(engine::Rigidbody)
