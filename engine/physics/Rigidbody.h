#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistry.h"

#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;

// A simulated body. It takes the colliders of its object and of its children
// without bodies of their own. Kinematic bodies follow their transforms
// (also when a parent moves); writing a dynamic body's transform teleports it.
// Drag is v *= 1 / (1 + drag * dt) per step.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    // Bits of RigidbodyConstraints.
    uint32_t constraints() const { return _constraints; }
    void SetConstraints(uint32_t constraints);
    float maxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float w);

    // Local space; set once, it no longer follows the colliders.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);   // ignored on kinematic bodies; wakes the body
    Vector3 angularVelocity() const;      // radians per second
    void SetAngularVelocity(const Vector3& w);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    // The body's pose (the simulated one, which the transform gets after each step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body (and its transform).
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    // For kinematic bodies: the pose to reach at the next step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Colliders whose shapes this body carries, in attach order.
    const std::vector<Collider*>& attachedColliders() const { return _colliders; }

    static void Describe(TypeInfo<Rigidbody>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;
    void ApplySettings();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    uint32_t _constraints = kFreezeNone;
    float _maxAngularVelocity = 7.0f;
    bool _hasCenterOfMass = false;
    Vector3 _centerOfMass{0.0f};

    PhysicsBody* _raw = nullptr;
    uint32_t _seenVersion = 0;
    bool _registered = false;
    std::vector<Collider*> _colliders;
};

}  // namespace engine
