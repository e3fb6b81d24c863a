/*
 * Wraps a btRigidBody whose origin is the centre of mass, while callers see the pose of the
 * object, so pose reads and writes convert between the two. Changes to mass, centre of mass or
 * kinematic state mark the body dirty, and Rebuild then renews the compound and mass properties
 * around the same pose. Forces gather in one sum per mode until Integrate turns them into velocity
 * and clears them. Kinematic bodies ignore forces and velocity writes, and report the velocity
 * that StoreKinematicVelocity derives from their last move.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Bullet's defaults (0.8 m/s, 1 rad/s) put slow cargo to sleep mid-slide.
constexpr float kLinearSleep = 0.2f;
constexpr float kAngularSleep = 0.25f;
// Bullet treats zero mass as immovable, and Integrate divides by the mass, so it must stay above
// zero.
constexpr float kMinMass = 1e-7f;

// One non-finite component discards the whole vector, so NaN cannot spread into Bullet's state.
Vector3 Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : Vector3(0.0f);
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsScene& scene, uint64_t id) : _scene(&scene), _id(id) {
    _compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _compound.get(), btVector3(1, 1, 1));
    info.m_friction = 0.6f;
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(this);
    _body->setUserIndex(bullet::kBodyTag);
    _body->setDamping(0.0f, 0.0f);
    _body->setSleepingThresholds(kLinearSleep, kAngularSleep);
    // Without this flag Bullet sets its world gravity on the body when it is added, and gravity
    // would count twice beside Integrate's.
    _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    _body->setGravity(btVector3(0, 0, 0));
    _body->setCollisionFlags(_body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::MarkDirty() {
    _dirty = true;
    _scene->MarkDirty(*this);
}

void PhysicsBody::SetMass(float mass) {
    // Tested before the max below, which would let NaN through.
    if (!std::isfinite(mass)) return;
    mass = std::max(mass, kMinMass);
    if (mass == _mass) return;
    _mass = mass;
    MarkDirty();
}

void PhysicsBody::SetKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    // Either way the body starts still. Bullet keeps the velocity it derived
    // from the last kinematic move; a body turning dynamic must not fly off
    // with it, or an impulse would no longer give impulse / mass.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    _body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    _kinematicVelocity = _kinematicAngularVelocity = Vector3(0.0f);
    ClearPending();
    MarkDirty();
}

void PhysicsBody::SetConstraints(uint32_t constraints) {
    _constraints = constraints;
    auto axis = [&](uint32_t bit) { return (constraints & bit) ? 0.0f : 1.0f; };
    _body->setLinearFactor(btVector3(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ)));
    _body->setAngularFactor(btVector3(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ)));
    // Motion already under way on a frozen axis is removed at once: with X frozen, linear velocity
    // (3, 1, 0) becomes (0, 1, 0).
    btVector3 w = _body->getAngularVelocity() * _body->getAngularFactor();
    _body->setAngularVelocity(w);
    _body->setLinearVelocity(_body->getLinearVelocity() * _body->getLinearFactor());
}

// An empty value returns to the centre derived from the colliders. Either way centerOfMass()
// changes only in Rebuild.
void PhysicsBody::SetCenterOfMass(std::optional<Vector3> localCenter) {
    if (localCenter) *localCenter = Finite(*localCenter);
    _explicitCenterOfMass = localCenter;
    MarkDirty();
}

Vector3 PhysicsBody::worldCenterOfMass() const { return FromBt(_body->getWorldTransform().getOrigin()); }

// Takes the rotated centre offset off Bullet's origin: unrotated, with origin (0, 3, 0) and centre
// (0, 1, 0), the object is at (0, 2, 0).
Vector3 PhysicsBody::position() const {
    const btTransform& t = _body->getWorldTransform();
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * _centerOfMass;
}

void PhysicsBody::GetPose(Vector3& position, Quaternion& rotation) const {
    const btTransform& t = _body->getWorldTransform();
    rotation = FromBt(t.getRotation());
    position = FromBt(t.getOrigin()) - rotation * _centerOfMass;
}

Quaternion PhysicsBody::rotation() const { return FromBt(_body->getWorldTransform().getRotation()); }

void PhysicsBody::SetPose(const Vector3& position, const Quaternion& rotation) {
    Quaternion r = glm::normalize(rotation);
    btTransform t = ToBt(Finite(position) + r * _centerOfMass, r);
    _body->setWorldTransform(t);
    // A kinematic body keeps its old interpolation transform, because StoreKinematicVelocity
    // measures the move from there.
    if (!_isKinematic) {
        // A teleport: no swept motion between the old and the new pose.
        _body->setInterpolationWorldTransform(t);
        _body->activate(true);
    }
    if (_inWorld && _body->getBroadphaseHandle()) _scene->_world->updateSingleAabb(_body.get());
    // Triggers are not in the compound, so moving the Bullet body does not carry them along.
    for (PhysicsShape* t : _triggers) _scene->MarkDirty(*t);
}

Vector3 PhysicsBody::velocity() const {
    if (_isKinematic) return _kinematicVelocity;
    return FromBt(_body->getLinearVelocity());
}

void PhysicsBody::SetVelocity(const Vector3& v) {
    if (_isKinematic) return;
    _body->setLinearVelocity(ToBt(Finite(v)) * _body->getLinearFactor());
    _body->activate(true);
}

Vector3 PhysicsBody::angularVelocity() const {
    if (_isKinematic) return _kinematicAngularVelocity;
    return FromBt(_body->getAngularVelocity());
}

void PhysicsBody::SetAngularVelocity(const Vector3& w) {
    if (_isKinematic) return;
    _body->setAngularVelocity(ToBt(Finite(w)) * _body->getAngularFactor());
    _body->activate(true);
}

// Spin (0, 0, 2) at an offset of (1, 0, 0) from the centre of mass adds (0, 2, 0).
Vector3 PhysicsBody::GetPointVelocity(const Vector3& worldPoint) const {
    Vector3 r = worldPoint - worldCenterOfMass();
    return velocity() + glm::cross(angularVelocity(), r);
}

void PhysicsBody::AddForce(const Vector3& force, ForceMode mode) {
    Vector3 f = Finite(force);
    switch (mode) {
        case ForceMode::Force: _force += f; break;
        case ForceMode::Acceleration: _acceleration += f; break;
        case ForceMode::Impulse: _impulse += f; break;
        case ForceMode::VelocityChange: _velocityChange += f; break;
    }
    // Set even for a zero vector, so any call wakes a sleeping dynamic body at the next Integrate.
    _hasPending = true;
}

void PhysicsBody::AddTorque(const Vector3& torque, ForceMode mode) {
    Vector3 t = Finite(torque);
    switch (mode) {
        case ForceMode::Force: _torque += t; break;
        case ForceMode::Acceleration: _angularAcceleration += t; break;
        case ForceMode::Impulse: _angularImpulse += t; break;
        case ForceMode::VelocityChange: _angularVelocityChange += t; break;
    }
    _hasPending = true;
}

void PhysicsBody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm starts at the centre of mass: force (0, 10, 0) at offset (2, 0, 0) adds torque
    // (0, 0, 20).
    AddTorque(glm::cross(Finite(worldPoint) - worldCenterOfMass(), Finite(force)), mode);
}

bool PhysicsBody::IsSleeping() const {
    if (_isKinematic) return false;
    return _body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsBody::Sleep() {
    if (_isKinematic) return;
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsBody::WakeUp() {
    if (_isKinematic) return;
    _body->activate(true);
}

void PhysicsBody::ClearPending() {
    _force = _acceleration = _impulse = _velocityChange = Vector3(0.0f);
    _torque = _angularAcceleration = _angularImpulse = _angularVelocityChange = Vector3(0.0f);
    _hasPending = false;
}

void PhysicsBody::Rebuild() {
    _dirty = false;
    // Read before `_centerOfMass` changes, as position() depends on it; SetPose below then places
    // Bullet's origin for the new centre.
    Vector3 keepPosition = position();
    Quaternion keepRotation = rotation();

    // Centre of mass: given, or the volume-weighted middle of the colliders.
    Vector3 com(0.0f);
    if (_explicitCenterOfMass) {
        com = *_explicitCenterOfMass;
    } else if (!_shapes.empty()) {
        float total = 0.0f;
        for (PhysicsShape* s : _shapes) {
            float v = s->Volume();
            // Volume 1 at x = 0 and volume 3 at x = 4 give a centre at x = 12 / 4 = 3.
            com += (s->_position + s->_rotation * s->scaledCenter()) * v;
            total += v;
        }
        // Colliders without volume leave the centre at the object's origin.
        com = total > 0.0f ? com / total : Vector3(0.0f);
    }
    _centerOfMass = com;

    // A fresh compound: Bullet caches child algorithms by index.
    auto compound = std::make_unique<btCompoundShape>(_shapes.size() > 4, static_cast<int>(_shapes.size()));
    for (PhysicsShape* s : _shapes) {
        Vector3 p = s->_position + s->_rotation * s->scaledCenter() - com;
        compound->addChildShape(ToBt(p, s->_rotation), s->_btShape.get());
    }
    // This frees the old compound while the Bullet body may still point to it, so nothing may use
    // the body's shape until setCollisionShape below.
    _compound = std::move(compound);
    // One collider centred on the body needs no compound: convex pairs are
    // far cheaper for Bullet than compound ones.
    bool single = false;
    if (_shapes.size() == 1) {
        const btTransform& t = _compound->getChildTransform(0);
        single = t.getOrigin().length2() < 1e-12f && t.getBasis() == btMatrix3x3::getIdentity();
    }
    _body->setCollisionShape(single ? _shapes.front()->_btShape.get() : static_cast<btCollisionShape*>(_compound.get()));

    SetPose(keepPosition, keepRotation);
    ApplyFlags();
}

void PhysicsBody::ApplyFlags() {
    int flags = _body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (_isKinematic) {
        _body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        _body->setMassProps(0.0f, btVector3(0, 0, 0));
        // A kinematic body is moved by us every step; it must never sleep.
        _body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        _body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(1, 1, 1);
        // Without children there is no extent to derive inertia from, so the unit inertia stays.
        if (_compound->getNumChildShapes() > 0) _body->getCollisionShape()->calculateLocalInertia(_mass, inertia);
        _body->setMassProps(_mass, inertia);
        // Forced, because Bullet's plain setter does not leave DISABLE_DEACTIVATION, which a
        // formerly kinematic body still has.
        _body->forceActivationState(ACTIVE_TAG);
        _body->activate(true);
    }
    // Integrate reads the world-space inverse inertia, which must match the new mass and rotation.
    _body->updateInertiaTensor();
    _body->setGravity(btVector3(0, 0, 0));
    SetConstraints(_constraints);
}

void PhysicsBody::StoreKinematicVelocity(float dt) {
    if (!_isKinematic || dt <= 0.0f) return;
    btVector3 lin, ang;
    // Needs the interpolation transform to hold the previous pose still, with the new one already
    // in the world transform.
    btTransformUtil::calculateVelocity(_body->getInterpolationWorldTransform(), _body->getWorldTransform(), dt, lin,
                                       ang);
    _kinematicVelocity = FromBt(lin);
    _kinematicAngularVelocity = FromBt(ang);
}

void PhysicsBody::Integrate(float dt, const Vector3& gravity) {
    if (_isKinematic || !_inWorld) {
        // Dropped rather than kept, so old forces do not burst out when the body turns dynamic or
        // enters the world.
        ClearPending();
        return;
    }
    btRigidBody& b = *_body;
    if (!b.isActive()) {
        // A sleeping body stays asleep under gravity alone; a force wakes it.
        if (!_hasPending) return;
        b.activate(true);
    }
    float invMass = 1.0f / _mass;
    Vector3 v = FromBt(b.getLinearVelocity());
    // Continuous terms scale with dt, impulses do not: at mass 2 and dt 0.02, a force of 10 adds
    // 0.1 and an impulse of 10 adds 5.
    v += (_force * invMass + _acceleration + (useGravity ? gravity : Vector3(0.0f))) * dt;
    v += _impulse * invMass + _velocityChange;
    // The divisor is at least 1, so even huge drag slows the body without reversing it.
    v *= 1.0f / (1.0f + std::max(drag, 0.0f) * dt);

    btVector3 w = b.getAngularVelocity();
    const btMatrix3x3& invI = b.getInvInertiaTensorWorld();
    w += invI * ToBt(_torque * dt + _angularImpulse);
    // These two modes skip the inertia tensor, so the body's shape and mass do not matter.
    w += ToBt(_angularAcceleration * dt + _angularVelocityChange);
    w *= b.getAngularFactor();
    w *= 1.0f / (1.0f + std::max(angularDrag, 0.0f) * dt);
    float limit = std::max(maxAngularVelocity, 0.0f);
    // Scales the length and keeps the axis: a limit of 7 halves a spin of 14. A zero spin never
    // gets here, so the division is defined.
    if (w.length2() > limit * limit) w *= limit / w.length();

    b.setLinearVelocity(ToBt(v) * b.getLinearFactor());
    b.setAngularVelocity(w);
    ClearPending();
}

}  // namespace engine
