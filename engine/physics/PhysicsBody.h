#pragma once
#include "engine/physics/PhysicsTypes.h"

#include <memory>
#include <optional>
#include <vector>

class btRigidBody;
class btCompoundShape;

namespace engine {

class PhysicsScene;

// A rigid body in Bullet: one btRigidBody whose compound shape holds the solid
// colliders attached to it. Gravity, forces and drag are integrated by us
// before each Bullet step (drag as v *= 1 / (1 + drag * dt)), so Bullet's own
// damping and gravity stay off.
class PhysicsBody {
public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    uint64_t id() const { return _id; }
    PhysicsScene& scene() const { return *_scene; }
    void* owner = nullptr;

    float mass() const { return _mass; }
    void SetMass(float mass);
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;

    bool isKinematic() const { return _isKinematic; }
    // The switch either way leaves the body still: a body that was moved as
    // kinematic and turns dynamic carries nothing of its last move.
    void SetKinematic(bool kinematic);
    uint32_t constraints() const { return _constraints; }
    void SetConstraints(uint32_t constraints);
    // Centre of mass in the body's object space; without a value it follows
    // the attached colliders (volume weighted).
    std::optional<Vector3> explicitCenterOfMass() const { return _explicitCenterOfMass; }
    void SetCenterOfMass(std::optional<Vector3> localCenter);
    Vector3 centerOfMass() const { return _centerOfMass; }
    Vector3 worldCenterOfMass() const;

    // Pose of the body's object. A write on a kinematic body is its target for
    // the next step (Bullet derives its velocity from the move); on a dynamic
    // body it is a teleport that keeps the velocity.
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPose(const Vector3& position, const Quaternion& rotation);
    void GetPose(Vector3& position, Quaternion& rotation) const;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);          // ignored on kinematic bodies
    Vector3 angularVelocity() const;             // radians per second
    void SetAngularVelocity(const Vector3& w);   // ignored on kinematic bodies
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Forces gather until the next step, which applies them once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    bool inWorld() const { return _inWorld; }
    const std::vector<PhysicsShape*>& shapes() const { return _shapes; }

    btRigidBody* btBody() const { return _body.get(); }
    // Layers of the solid shapes in the compound (as of the last flush).
    uint32_t layerBits() const { return _layerBits; }

private:
    friend class PhysicsScene;
    friend class PhysicsShape;
    PhysicsBody(PhysicsScene& scene, uint64_t id);

    void MarkDirty();
    void Rebuild();                      // compound, centre of mass, mass properties
    void ApplyFlags();                   // kinematic / dynamic flags and mass
    void Integrate(float dt, const Vector3& gravity);  // our part of the step
    void ClearPending();
    void StoreKinematicVelocity(float dt);

    PhysicsScene* _scene;
    uint64_t _id;
    float _mass = 1.0f;
    bool _isKinematic = false;
    uint32_t _constraints = kFreezeNone;
    std::optional<Vector3> _explicitCenterOfMass;
    Vector3 _centerOfMass{0.0f};
    bool _inWorld = false;
    bool _dirty = true;
    std::vector<PhysicsShape*> _shapes;   // solid shapes in the compound (in child order)
    std::vector<PhysicsShape*> _triggers; // triggers riding on this body

    Vector3 _force{0.0f}, _acceleration{0.0f}, _impulse{0.0f}, _velocityChange{0.0f};
    Vector3 _torque{0.0f}, _angularAcceleration{0.0f}, _angularImpulse{0.0f}, _angularVelocityChange{0.0f};
    bool _hasPending = false;
    Vector3 _kinematicVelocity{0.0f}, _kinematicAngularVelocity{0.0f};
    uint32_t _layerBits = 0;     // layers of the solid shapes
    uint32_t _collideMask = 0;   // layers any of them collides with

    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
};

}  // namespace engine
