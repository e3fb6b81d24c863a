/*
 * Resolves which bodies a joint holds and converts its anchors between object space, world space
 * and the scale-free frames of the raw bodies. A null raw connected body stands for the world
 * throughout, and the connected anchor is then used as a world point.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// A local point of `t` in the frame of its raw body: scale applies to the
// point, the body itself carries only position and rotation.
Vector3 InBodyFrame(const Transform& t, const Vector3& local) {
    // With a scale of 2, local (1, 0, 0) gives (2, 0, 0) whatever the object's position and
    // rotation.
    return glm::inverse(t.rotation()) * (t.TransformPoint(local) - t.position());
}
}  // namespace

void Joint::Describe(TypeInfo<Joint>& t) {
    t.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("connectedAnchor", &Joint::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
        .Field("enableCollision", &Joint::enableCollision);
}

Rigidbody* Joint::OwnBody() const {
    Rigidbody* own = GetComponent<Rigidbody>();
    return own && own->_registered ? own : nullptr;
}

PhysicsBody* Joint::ConnectedRaw(PhysicsWorld& world, const Rigidbody& own) const {
    Rigidbody* other = connectedBody.get();
    // A body connected to itself counts as connected to the world.
    return other && other->_registered && other != &own ? &world.RawOf(*other) : nullptr;
}

Vector3 Joint::WorldAnchor(const Rigidbody& own) const { return own.transform().TransformPoint(anchor); }

void Joint::ConfigureConnectedAnchor(const Vector3& worldAnchor, const PhysicsBody* otherRaw) {
    // A non-null `otherRaw` must come from ConnectedRaw, which has checked that `connectedBody` is
    // set; nothing tests it again here.
    connectedAnchor = otherRaw ? connectedBody->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
}

Vector3 Joint::AnchorRaw(const Rigidbody& own) const { return InBodyFrame(own.transform(), anchor); }

Vector3 Joint::ConnectedAnchorRaw(const PhysicsBody* otherRaw) const {
    return otherRaw ? InBodyFrame(connectedBody->transform(), connectedAnchor) : connectedAnchor;
}

}  // namespace engine

ENGINE_COMPONENT(engine::Joint)
