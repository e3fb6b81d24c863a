#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"

#include <vector>

namespace engine {

class Behaviour;
class Collider;
class HingeJoint;
class Rigidbody;
class SpringJoint;

// The physics of the current World. Each fixed step: pushes the poses of
// transforms moved outside physics (kinematic bodies follow, dynamic bodies
// teleport, static colliders move), runs one Bullet step, writes dynamic
// poses back to their transforms, then delivers trigger and collision
// callbacks to the behaviours of each collider's object (and of its body's
// object when that is another one).
class PhysicsWorld : public WorldSystem, public PhysicsEventListener {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current world's physics (made on first use).
    static PhysicsWorld& Get();
    // Without making one (teardown paths).
    static PhysicsWorld* Find();

    PhysicsScene& scene() { return _scene; }
    int priority() const override { return -100; }
    void OnFixedStep(float dt) override;

    // Pushes transforms moved since the last step (queries run on the last
    // simulated poses unless this is called).
    void SyncTransforms();

    // --- used by the components
    void Enable(Rigidbody& body);
    void Disable(Rigidbody& body);
    void Destroy(Rigidbody& body);
    void Enable(Collider& collider);
    void Disable(Collider& collider);
    void Destroy(Collider& collider);
    void Reattach(Collider& collider);
    void Register(SpringJoint& joint);
    void Unregister(SpringJoint& joint);
    void Register(HingeJoint& joint);
    void Unregister(HingeJoint& joint);
    void SetLayersCollide(int a, int b, bool collide) { _scene.SetLayersCollide(a, b, collide); }

    PhysicsBody& RawOf(Rigidbody& body);

private:
    void OnPhysicsEvent(const PhysicsEvent& event) override;
    void Attach(Collider& collider, Rigidbody* body);
    void PushCollider(Collider& collider);
    void PushBody(Rigidbody& body);
    void SyncJoints();
    void WriteBack();

    PhysicsScene _scene;
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders;
    std::vector<SpringJoint*> _springs;
    std::vector<HingeJoint*> _hinges;
    const std::vector<Ref<Behaviour>>& ListenersOf(Collider& collider);
};

}  // namespace engine
