/*
 * Drives a SpringLink from the joint's public fields. Enabling registers the joint with
 * PhysicsWorld; Sync then creates or replaces the link as needed and copies the fields into it,
 * which is why they can be edited freely. DropLink destroys the link and forgets the configured
 * anchor.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringLink.h"

namespace engine {

void SpringJoint::Describe(TypeInfo<SpringJoint>& t) {
    t.Base<Joint>()
        .Field("spring", &SpringJoint::spring)
        .Field("damper", &SpringJoint::damper)
        .Field("minDistance", &SpringJoint::minDistance)
        .Field("maxDistance", &SpringJoint::maxDistance)
        .Field("tolerance", &SpringJoint::tolerance)
        .Requires<Rigidbody>();
}

// Reads 0 until Sync has made a link.
float SpringJoint::currentDistance() const { return _link ? _link->currentDistance() : 0.0f; }

void SpringJoint::OnEnable() { PhysicsWorld::Get().Register(*this); }

void SpringJoint::OnDisable() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return;
    w->Unregister(*this);
    DropLink();
}

// Clearing _configured makes the next link work out its connected anchor afresh.
void SpringJoint::DropLink() {
    if (_link)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->scene().DestroySpring(*_link);
    _link = nullptr;
    _configured = false;
}

void SpringJoint::Sync(PhysicsWorld& world) {
    Rigidbody* own = OwnBody();
    if (!own) return DropLink();
    PhysicsBody& body = world.RawOf(*own);
    // A link keeps the body it was created with, so a new raw body needs a new link.
    if (_link && &_link->body() != &body) DropLink();
    if (!_link) _link = &world.scene().CreateSpring(body);

    PhysicsBody* otherRaw = ConnectedRaw(world, *own);
    if (_link->connectedBody() != otherRaw) {
        _link->SetConnectedBody(otherRaw);
        // The connected anchor is relative to the other body, so a new one makes the old value
        // meaningless.
        _configured = false;
    }
    // Runs only for a new link, a new connected body or an edited anchor. Doing it on every Sync
    // would keep moving the connected anchor along with the body. It must come before
    // ConnectedAnchorRaw is read below.
    if (autoConfigureConnectedAnchor && (!_configured || anchor != _configuredAnchor)) {
        ConfigureConnectedAnchor(WorldAnchor(*own), otherRaw);
        _configured = true;
        _configuredAnchor = anchor;
    }
    _link->anchor = AnchorRaw(*own);
    _link->connectedAnchor = ConnectedAnchorRaw(otherRaw);
    _link->spring = spring;
    _link->damper = damper;
    _link->minDistance = minDistance;
    _link->maxDistance = maxDistance;
    _link->enableCollision = enableCollision;
}

}  // namespace engine

ENGINE_COMPONENT(engine::SpringJoint)
