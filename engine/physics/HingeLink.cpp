/*
 * Wraps one Bullet hinge constraint between a body and either a second body or the world. SetFrame
 * stores the anchors and axis and takes the present relative rotation as zero degrees, then Build
 * creates the constraint and Insert adds it to the world. The world keeps a raw pointer, so Remove
 * has to run before the constraint is replaced or freed. ApplySpring drives the hinge with torque
 * impulses on the bodies rather than with a Bullet motor.
 */
#include "engine/physics/HingeLink.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// A frame whose z axis is the hinge axis (Bullet's convention).
btMatrix3x3 AxisBasis(const Vector3& axis) {
    btVector3 z = ToBt(axis);
    // A near-zero axis cannot be normalized, so x stands in for it.
    if (z.length2() < 1e-12f) z = btVector3(1, 0, 0);
    z.normalize();
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    // btMatrix3x3 takes its values row by row, which puts x, y and z in the columns.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

float AngularInverseMass(const PhysicsBody* body, const btVector3& axis) {
    // Zero makes this side count as immovable in the spring's sum.
    if (!body || !body->inWorld() || body->isKinematic()) return 0.0f;
    const btRigidBody& b = *body->btBody();
    return axis.dot(b.getInvInertiaTensorWorld() * (axis * b.getAngularFactor()));
}

}  // namespace

HingeLink::HingeLink(PhysicsScene& scene, PhysicsBody& body) : _scene(&scene), _body(&body) {}

HingeLink::~HingeLink() { Remove(); }

void HingeLink::SetConnectedBody(PhysicsBody* connected) {
    // A body hinged to itself is treated as hinged to the world.
    if (connected == _body) connected = nullptr;
    if (connected == _connected) return;
    Remove();
    _connected = connected;
    SetFrame(_anchor, _axis, _connectedAnchor);
}

void HingeLink::SetFrame(const Vector3& anchor, const Vector3& axis, const Vector3& connectedAnchor) {
    Remove();
    _anchor = anchor;
    _axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vector3(1.0f, 0.0f, 0.0f);
    _connectedAnchor = connectedAnchor;
    // Zero angle at the present relative pose of the two sides.
    Quaternion worldFrame = _body->rotation();
    // With this side turned 90 degrees and the connected one 30 about the same axis, the stored
    // rotation is 60, and 30 + 60 lines frame B up with frame A.
    _basisB = _connected ? glm::inverse(_connected->rotation()) * worldFrame : worldFrame;
    Build();
    Insert();
}

void HingeLink::SetConnectedAnchor(const Vector3& connectedAnchor) {
    _connectedAnchor = connectedAnchor;
    if (!_constraint) return;
    btTransform frameB = _constraint->getBFrame();
    if (_connected) {
        Vector3 world = _connected->position() + _connected->rotation() * connectedAnchor;
        frameB.setOrigin(_connected->btBody()->getWorldTransform().inverse() * ToBt(world));
    } else {
        frameB.setOrigin(ToBt(connectedAnchor));
    }
    // Frame A and the basis of B stay as they are, so the zero angle does not move.
    _constraint->setFrames(_constraint->getAFrame(), frameB);
    // Moving a frame does not wake a sleeping body by itself.
    _body->btBody()->activate(true);
    if (_connected) _connected->btBody()->activate(true);
}

void HingeLink::Build() {
    bool wasIn = _inWorld;
    Remove();
    btMatrix3x3 basis = AxisBasis(_axis);
    btRigidBody& a = *_body->btBody();
    // Bullet's body origin is the centre of mass: anchor (0, 1, 0) with centre (0, 0.25, 0) gives
    // (0, 0.75, 0).
    btTransform frameA(basis, ToBt(_anchor - _body->centerOfMass()));
    // Frame B: the same axes as A had when the frame was set, at the connected anchor.
    btMatrix3x3 basisB = btMatrix3x3(ToBt(_basisB)) * basis;
    if (_connected) {
        Vector3 world = _connected->position() + _connected->rotation() * _connectedAnchor;
        btTransform frameB(basisB, _connected->btBody()->getWorldTransform().inverse() * ToBt(world));
        frameB.setBasis(basisB);
        _constraint = std::make_unique<btHingeConstraint>(a, *_connected->btBody(), frameA, frameB);
    } else {
        btTransform frameB(basisB, ToBt(_connectedAnchor));
        _constraint = std::make_unique<btHingeConstraint>(a, frameA);
        // The one-body constructor derives frame B from the body's present pose; this replaces it
        // with the stored basis and the anchor in world space.
        _constraint->setFrames(frameA, frameB);
    }
    ApplyLimits();
    if (wasIn) Insert();
}

void HingeLink::Insert() {
    if (_inWorld || !_constraint) return;
    // A body has a broadphase handle only while it is in the Bullet world; without one the
    // constraint stays out and _inWorld stays false.
    if (!_body->btBody()->getBroadphaseHandle()) return;
    if (_connected && !_connected->btBody()->getBroadphaseHandle()) return;
    _scene->_world->addConstraint(_constraint.get(), !enableCollision);
    _inWorld = true;
}

void HingeLink::Remove() {
    if (!_inWorld || !_constraint) return;
    _scene->_world->removeConstraint(_constraint.get());
    _inWorld = false;
}

void HingeLink::SetLimits(bool useLimits, float minDegrees, float maxDegrees) {
    _useLimits = useLimits;
    _min = std::min(minDegrees, maxDegrees);
    _max = std::max(minDegrees, maxDegrees);
    ApplyLimits();
    _body->btBody()->activate(true);
}

// Bullet reads a lower limit above the upper one as no limit, hence 1 and -1.
void HingeLink::ApplyLimits() {
    if (!_constraint) return;
    if (_useLimits)
        _constraint->setLimit(_min * Mathf::Deg2Rad, _max * Mathf::Deg2Rad, 0.9f, 0.3f, 1.0f);
    else
        _constraint->setLimit(1.0f, -1.0f);
}

float HingeLink::angle() const {
    if (!_constraint) return 0.0f;
    btHingeConstraint& c = *_constraint;
    return c.getHingeAngle() * Mathf::Rad2Deg;
}

void HingeLink::ApplySpring(float dt) {
    if (!useSpring || !_inWorld || !_constraint) return;
    btVector3 axis = _body->btBody()->getWorldTransform().getBasis() * _constraint->getAFrame().getBasis().getColumn(2);
    float inv = AngularInverseMass(_body, axis) + AngularInverseMass(_connected, axis);
    if (inv <= 0.0f) return;
    float error = (angle() - targetPosition) * Mathf::Deg2Rad;
    btVector3 wb = _connected ? _connected->btBody()->getAngularVelocity() : btVector3(0, 0, 0);
    float rate = (_body->btBody()->getAngularVelocity() - wb).dot(axis);
    float k = std::max(spring, 0.0f), c = std::max(damper, 0.0f);
    // Implicit step: spring and damper torques are taken at the end of the step, which keeps a
    // stiff spring bounded. With k 10, c 1, inv 1, dt 0.1, rate 0 and error 0.5 it gives -0.5 /
    // 1.2, about -0.417 rad/s; a huge k tends towards -error / dt, here -5.
    float next = (rate - k * error * dt * inv) / (1.0f + c * dt * inv + k * dt * dt * inv);
    float impulse = (next - rate) / inv;
    // Returning before activate lets a hinge that has settled fall asleep.
    if (std::fabs(impulse) * inv < 1e-6f) return;
    _body->btBody()->applyTorqueImpulse(axis * impulse);
    _body->btBody()->activate(true);
    if (_connected && !_connected->isKinematic()) {
        _connected->btBody()->applyTorqueImpulse(-axis * impulse);
        _connected->btBody()->activate(true);
    }
}

}  // namespace engine
