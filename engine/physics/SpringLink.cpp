/*
 * Computes a spring and damper impulse between two anchors and applies it to the Bullet bodies at
 * both ends. Apply measures how far the distance lies outside the allowed range, solves for the
 * new separation speed and pushes the ends in opposite directions. A null connected body stands
 * for the world, which takes no impulse. The link also switches off collision between its two
 * bodies unless enableCollision is set.
 */
#include "engine/physics/SpringLink.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::ToBt;

namespace {

// Inverse mass that a body shows to an impulse along `n` at `point`.
float InverseMassAlong(const PhysicsBody* body, const Vector3& point, const Vector3& n) {
    // Zero inverse mass means immovable: the world, a kinematic body, or one that is not being
    // simulated.
    if (!body || !body->inWorld() || body->isKinematic()) return 0.0f;
    const btRigidBody& b = *body->btBody();
    btVector3 nn = ToBt(n);
    btVector3 r = ToBt(point) - b.getCenterOfMassPosition();
    btVector3 rn = r.cross(nn);
    // The linear factor removes frozen axes, so a body locked along n adds nothing here.
    float linear = b.getInvMass() * (nn * b.getLinearFactor()).dot(nn);
    float angular = rn.dot(b.getInvInertiaTensorWorld() * rn * b.getAngularFactor());
    return linear + angular;
}

void Push(PhysicsBody* body, const Vector3& impulse, const Vector3& point) {
    if (!body || !body->inWorld() || body->isKinematic()) return;
    btRigidBody& b = *body->btBody();
    b.applyImpulse(ToBt(impulse), ToBt(point) - b.getCenterOfMassPosition());
    // Only a speed change above 1e-5 wakes the body, so a spring almost at rest lets it sleep.
    if (glm::length(impulse) * b.getInvMass() > 1e-5f) b.activate(true);
}

}  // namespace

SpringLink::SpringLink(PhysicsScene& scene, PhysicsBody& body) : _scene(&scene), _body(&body) {
    SetCollisionIgnored(true);
}

SpringLink::~SpringLink() = default;

// Undoes the current pair's flag before deciding again, so it can be called repeatedly. The flag
// is set on both bodies, and _ignoring records whether this link set it.
void SpringLink::SetCollisionIgnored(bool ignored) {
    PhysicsBody* other = _connected;
    if (_ignoring && other) {
        _body->btBody()->setIgnoreCollisionCheck(other->btBody(), false);
        other->btBody()->setIgnoreCollisionCheck(_body->btBody(), false);
    }
    _ignoring = ignored && !enableCollision && other;
    if (_ignoring) {
        _body->btBody()->setIgnoreCollisionCheck(other->btBody(), true);
        other->btBody()->setIgnoreCollisionCheck(_body->btBody(), true);
    }
}

void SpringLink::SetConnectedBody(PhysicsBody* connected) {
    if (connected == _body) connected = nullptr;
    // Must run while _connected still names the old body, or that pair would go on ignoring each
    // other.
    SetCollisionIgnored(false);
    _connected = connected;
    SetCollisionIgnored(true);
}

Vector3 SpringLink::worldAnchor() const { return _body->position() + _body->rotation() * anchor; }

Vector3 SpringLink::worldConnectedAnchor() const {
    if (!_connected) return connectedAnchor;
    return _connected->position() + _connected->rotation() * connectedAnchor;
}

float SpringLink::currentDistance() const { return glm::length(worldConnectedAnchor() - worldAnchor()); }

void SpringLink::Apply(float dt) {
    if (!_body->inWorld() || (_connected && !_connected->inWorld())) return;
    // enableCollision is a plain field, so a change to it is picked up here.
    if (_ignoring != (!enableCollision && _connected)) SetCollisionIgnored(true);
    Vector3 pa = worldAnchor();
    Vector3 pb = worldConnectedAnchor();
    Vector3 d = pb - pa;
    float length = glm::length(d);
    float lo = std::max(0.0f, minDistance);
    float hi = std::max(lo, maxDistance);
    // With a range of 1 to 3, a length of 5 gives rest 3 and stretch 2, a length of 0.5 gives rest
    // 1 and stretch -0.5, and a length of 2 gives no stretch.
    float rest = std::clamp(length, lo, hi);
    float stretch = length - rest;  // > 0 too long, < 0 too short
    if (stretch == 0.0f || !std::isfinite(stretch)) return;
    // Coinciding anchors give no direction, so world up is used to push them apart.
    Vector3 n = length > 1e-6f ? d / length : Vector3(0.0f, 1.0f, 0.0f);

    float invMass = InverseMassAlong(_body, pa, n) + InverseMassAlong(_connected, pb, n);
    // Neither end can move, and the impulse below divides by this sum.
    if (invMass <= 0.0f) return;
    float k = std::max(spring, 0.0f);
    float c = std::max(damper, 0.0f);
    // Separation speed of the anchors along the line.
    float rate = glm::dot((_connected ? _connected->GetPointVelocity(pb) : Vector3(0.0f)) - _body->GetPointVelocity(pa), n);
    // Implicit in the new speed: m s' = m s - (k (x + dt s') + c s') dt.
    float next = (rate - k * stretch * dt * invMass) / (1.0f + c * dt * invMass + k * dt * dt * invMass);
    // With spring 10, damper 0.2, stretch 1, dt 0.02, inverse mass 1 and rate 0, next is -0.2 /
    // 1.008, about -0.198, and so is the impulse. Negative pulls the anchors together, as n points
    // from the body to the connected end.
    float impulse = (next - rate) / invMass;
    Push(_connected, n * impulse, pb);
    Push(_body, -n * impulse, pa);
}

}  // namespace engine
