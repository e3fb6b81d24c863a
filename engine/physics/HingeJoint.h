#pragma once
#include "engine/physics/Joint.h"
#include "engine/physics/JointTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class HingeLink;
class PhysicsWorld;
class Rigidbody;

// A hinge about `axis` through `anchor` (this object's local space) to a
// connected body or the world. With `useSpring` it swings towards
// `spring.targetPosition`; with `useLimits` it stays in `limits`. The
// connected anchor may be written every frame.
class HingeJoint : public Joint {
public:
    Vector3 axis{1.0f, 0.0f, 0.0f};
    bool useSpring = false;
    JointSpring spring;
    bool useLimits = false;
    JointLimits limits;

    // Degrees from the pose the hinge started in.
    float angle() const;

    static void Describe(TypeInfo<HingeJoint>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Sync(PhysicsWorld& world);
    void DropLink();

    HingeLink* _link = nullptr;
    Vector3 _builtAnchor{0.0f}, _builtAxis{0.0f}, _builtConnected{0.0f};
    PhysicsBody* _builtOther = nullptr;
};

}  // namespace engine
