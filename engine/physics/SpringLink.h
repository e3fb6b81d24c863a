#pragma once
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsBody;
class PhysicsScene;

// A distance spring between an anchor on `body` and a connected anchor on
// another body (or fixed in the world). Inside [minDistance, maxDistance] it
// pulls nothing; outside it pulls the anchors back along the line between
// them with `spring` per metre and `damper` per metre per second. It is our
// own force per step, solved implicitly so that stiff springs and heavy
// damping stay stable at 50 steps a second.
class SpringLink {
public:
    ~SpringLink();
    SpringLink(const SpringLink&) = delete;
    SpringLink& operator=(const SpringLink&) = delete;

    PhysicsBody& body() const { return *_body; }
    PhysicsBody* connectedBody() const { return _connected; }
    // Null connects to the world: `connectedAnchor` is then in world space and
    // may move every step.
    void SetConnectedBody(PhysicsBody* connected);

    Vector3 anchor{0.0f};           // in body's object space
    Vector3 connectedAnchor{0.0f};  // in the connected body's object space, or world space
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    bool enableCollision = false;

    Vector3 worldAnchor() const;
    Vector3 worldConnectedAnchor() const;
    // Distance between the two anchors now.
    float currentDistance() const;

private:
    friend class PhysicsScene;
    SpringLink(PhysicsScene& scene, PhysicsBody& body);
    void Apply(float dt);
    void SetCollisionIgnored(bool ignored);

    PhysicsScene* _scene;
    PhysicsBody* _body;
    PhysicsBody* _connected = nullptr;
    bool _ignoring = false;
};

}  // namespace engine
