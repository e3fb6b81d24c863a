#include "engine/physics/SpringJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringLink.h"

namespace engine {

void SpringJoint::Describe(TypeInfo<SpringJoint>& t) {
    t.Field("connectedBody", &SpringJoint::connectedBody)
        .Field("anchor", &SpringJoint::anchor)
        .Field("connectedAnchor", &SpringJoint::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor)
        .Field("spring", &SpringJoint::spring)
        .Field("damper", &SpringJoint::damper)
        .Field("minDistance", &SpringJoint::minDistance)
        .Field("maxDistance", &SpringJoint::maxDistance)
        .Field("tolerance", &SpringJoint::tolerance)
        .Field("enableCollision", &SpringJoint::enableCollision)
        .Requires<Rigidbody>();
}

float SpringJoint::currentDistance() const { return _link ? _link->currentDistance() : 0.0f; }

void SpringJoint::OnEnable() { PhysicsWorld::Get().Register(*this); }

void SpringJoint::OnDisable() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return;
    w->Unregister(*this);
    DropLink();
}

void SpringJoint::DropLink() {
    if (_link)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->scene().DestroySpring(*_link);
    _link = nullptr;
    _configured = false;
}

void SpringJoint::Sync(PhysicsWorld& world) {
    Rigidbody* own = GetComponent<Rigidbody>();
    if (!own || !own->_registered) return DropLink();
    PhysicsBody& body = world.RawOf(*own);
    if (_link && &_link->body() != &body) DropLink();
    if (!_link) _link = &world.scene().CreateSpring(body);

    Rigidbody* other = connectedBody.get();
    PhysicsBody* otherRaw = other && other->_registered && other != own ? &world.RawOf(*other) : nullptr;
    if (_link->connectedBody() != otherRaw) {
        _link->SetConnectedBody(otherRaw);
        _configured = false;
    }
    // Anchors are in the local space of each body's transform, scale included.
    Transform& t = own->transform();
    Vector3 worldAnchor = t.TransformPoint(anchor);
    if (autoConfigureConnectedAnchor && (!_configured || anchor != _configuredAnchor)) {
        connectedAnchor = otherRaw ? other->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
        _configured = true;
        _configuredAnchor = anchor;
    }
    _link->anchor = glm::inverse(t.rotation()) * (worldAnchor - t.position());
    if (otherRaw) {
        Transform& ot = other->transform();
        _link->connectedAnchor = glm::inverse(ot.rotation()) * (ot.TransformPoint(connectedAnchor) - ot.position());
    } else {
        _link->connectedAnchor = connectedAnchor;
    }
    _link->spring = spring;
    _link->damper = damper;
    _link->minDistance = minDistance;
    _link->maxDistance = maxDistance;
    _link->enableCollision = enableCollision;
}

}  // namespace engine

ENGINE_COMPONENT(engine::SpringJoint)
