#pragma once
#include "engine/physics/PhysicsTypes.h"

#include <memory>

class btHingeConstraint;

namespace engine {

class PhysicsBody;
class PhysicsScene;

// A hinge between `body` and a connected body (or the world), on Bullet's
// hinge constraint. The spring towards a target angle is our own implicit
// torque per step; limits are Bullet's.
class HingeLink {
public:
    ~HingeLink();
    HingeLink(const HingeLink&) = delete;
    HingeLink& operator=(const HingeLink&) = delete;

    PhysicsBody& body() const { return *_body; }
    PhysicsBody* connectedBody() const { return _connected; }
    void SetConnectedBody(PhysicsBody* connected);

    // Frame: the angle is zero at the relative pose of the two bodies when the
    // frame was last set.
    void SetFrame(const Vector3& anchor, const Vector3& axis, const Vector3& connectedAnchor);
    Vector3 anchor() const { return _anchor; }
    Vector3 axis() const { return _axis; }
    Vector3 connectedAnchor() const { return _connectedAnchor; }
    // Moves only the connected anchor (object space of the connected body, or
    // world space); cheap enough to call every frame.
    void SetConnectedAnchor(const Vector3& connectedAnchor);

    bool useSpring = false;
    float spring = 0.0f;          // per radian
    float damper = 0.0f;          // per radian per second
    float targetPosition = 0.0f;  // degrees

    void SetLimits(bool useLimits, float minDegrees, float maxDegrees);
    bool useLimits() const { return _useLimits; }
    float minLimit() const { return _min; }
    float maxLimit() const { return _max; }
    bool enableCollision = false;

    // Angle of the body about the axis relative to the connected body, degrees.
    float angle() const;

private:
    friend class PhysicsScene;
    HingeLink(PhysicsScene& scene, PhysicsBody& body);
    void Build();       // (re)creates the constraint from the frame
    void Remove();      // takes the constraint out of the world
    void Insert();      // puts it in when both bodies are in the world
    void ApplySpring(float dt);
    void ApplyLimits();

    PhysicsScene* _scene;
    PhysicsBody* _body;
    PhysicsBody* _connected = nullptr;
    Vector3 _anchor{0.0f}, _axis{1.0f, 0.0f, 0.0f}, _connectedAnchor{0.0f};
    bool _useLimits = false;
    float _min = 0.0f, _max = 0.0f;
    bool _inWorld = false;
    Quaternion _basisB{1.0f, 0.0f, 0.0f, 0.0f};  // frame of the connected side, in its object space
    std::unique_ptr<btHingeConstraint> _constraint;
};

}  // namespace engine
