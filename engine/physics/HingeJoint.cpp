/*
 * Mirrors the joint's public fields into a HingeLink, which the scene creates and destroys. Sync
 * compares the fields with the values last built from and picks the smallest update that covers
 * the difference: a full frame, the connected anchor alone, or plain spring values. It drops the
 * link when the joint has no body or its raw body has changed.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeLink.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void HingeJoint::Describe(TypeInfo<HingeJoint>& t) {
    t.Base<Joint>()
        .Field("axis", &HingeJoint::axis)
        .Field("useSpring", &HingeJoint::useSpring)
        .Field("spring", &HingeJoint::spring)
        .Field("useLimits", &HingeJoint::useLimits)
        .Field("limits", &HingeJoint::limits)
        .Requires<Rigidbody>();
}

float HingeJoint::angle() const { return _link ? _link->angle() : 0.0f; }

void HingeJoint::OnEnable() { PhysicsWorld::Get().Register(*this); }

void HingeJoint::OnDisable() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return;
    w->Unregister(*this);
    DropLink();
}

void HingeJoint::DropLink() {
    if (_link)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->scene().DestroyHinge(*_link);
    _link = nullptr;
}

void HingeJoint::Sync(PhysicsWorld& world) {
    Rigidbody* own = OwnBody();
    if (!own) return DropLink();
    PhysicsBody& body = world.RawOf(*own);
    if (_link && &_link->body() != &body) DropLink();
    bool fresh = !_link;
    if (!_link) _link = &world.scene().CreateHinge(body);

    PhysicsBody* otherRaw = ConnectedRaw(world, *own);
    // Only a new link configures the connected anchor, and this comes before ConnectedAnchorRaw is
    // used below.
    if (fresh && autoConfigureConnectedAnchor) ConfigureConnectedAnchor(WorldAnchor(*own), otherRaw);
    if (fresh || otherRaw != _builtOther || anchor != _builtAnchor || axis != _builtAxis) {
        // The connected body is set before the frame because SetFrame measures the zero angle
        // against it; enableCollision precedes both because inserting the constraint reads it.
        _link->enableCollision = enableCollision;
        _link->SetConnectedBody(otherRaw);
        _link->SetFrame(AnchorRaw(*own), axis, ConnectedAnchorRaw(otherRaw));
        _builtOther = otherRaw;
        _builtAnchor = anchor;
        _builtAxis = axis;
        _builtConnected = connectedAnchor;
    } else if (connectedAnchor != _builtConnected) {
        // Moves the anchor without SetFrame, so the zero angle is kept even when the anchor is
        // written every frame.
        _link->SetConnectedAnchor(ConnectedAnchorRaw(otherRaw));
        _builtConnected = connectedAnchor;
    }
    _link->useSpring = useSpring;
    _link->spring = spring.spring;
    _link->damper = spring.damper;
    _link->targetPosition = spring.targetPosition;
    // SetLimits wakes the body, so it is called only on a difference.
    if (useLimits != _link->useLimits() || limits.min != _link->minLimit() || limits.max != _link->maxLimit())
        _link->SetLimits(useLimits, limits.min, limits.max);
}

}  // namespace engine

ENGINE_STRUCT(engine::JointSpring)
ENGINE_STRUCT(engine::JointLimits)
ENGINE_COMPONENT(engine::HingeJoint)
