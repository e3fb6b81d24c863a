#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;
class Transform;

// What the hinge and the spring joint share: the connected body (none: the
// world), an anchor in this object's local space and the connected anchor in
// the connected body's local space (or the world), which the joint may place
// itself where the anchor is when it starts.
class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0.0f};
    Vector3 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    static void Describe(TypeInfo<Joint>& t);

protected:
    Joint() = default;

    // This object's body while the physics world knows it, else null.
    Rigidbody* OwnBody() const;
    // The connected body's raw body when it takes part (known to the world
    // and not this object's own body), else null: the joint holds to the world.
    PhysicsBody* ConnectedRaw(PhysicsWorld& world, const Rigidbody& own) const;
    // The anchor in world space.
    Vector3 WorldAnchor(const Rigidbody& own) const;
    // Places the connected anchor at `worldAnchor`.
    void ConfigureConnectedAnchor(const Vector3& worldAnchor, const PhysicsBody* otherRaw);
    // The anchors in the frames of the raw bodies (position and rotation of
    // each transform, scale applied to the local point).
    Vector3 AnchorRaw(const Rigidbody& own) const;
    Vector3 ConnectedAnchorRaw(const PhysicsBody* otherRaw) const;
};

}  // namespace engine
