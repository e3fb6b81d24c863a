#pragma once
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btCollisionShape;

namespace engine {

class HingeLink;
class SpringLink;

// Receives the trigger and collision changes of a scene, outside Bullet's step.
class PhysicsEventListener {
public:
    virtual ~PhysicsEventListener() = default;
    virtual void OnPhysicsEvent(const PhysicsEvent& event) = 0;
};

// One Bullet world with our rules on top: layers with a 32 by 32 collision
// matrix, triggers found from manifold contacts, enter / stay / exit pairs,
// our own gravity, forces and drag, distance springs and hinge springs.
//
// A step: Step(dt) integrates our forces and springs, runs exactly one Bullet
// step of dt and collects the pairs; DeliverEvents() then hands the changes to
// the listener. Removing a shape (or making a trigger solid) hands its exits
// to the listener at once, so a handler may remove shapes while events are
// being delivered.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // --- layers
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    uint32_t CollisionMaskOf(int layer) const;

    // --- objects. The scene owns what it creates; Destroy* removes first.
    PhysicsShape& CreateShape();
    void DestroyShape(PhysicsShape& shape);
    PhysicsBody& CreateBody();
    void DestroyBody(PhysicsBody& body);
    SpringLink& CreateSpring(PhysicsBody& body);
    void DestroySpring(SpringLink& spring);
    HingeLink& CreateHinge(PhysicsBody& body);
    void DestroyHinge(HingeLink& hinge);

    // Puts a shape into the world (or takes it out, handing its exits to the
    // listener). A shape attached to a body that is out of the world waits.
    void AddShape(PhysicsShape& shape);
    void RemoveShape(PhysicsShape& shape);
    // Moves a shape to a body (or to none, standing alone) without any exit:
    // pairs that still touch after the next step carry on.
    void AttachShape(PhysicsShape& shape, PhysicsBody* body);
    // A trigger that turns solid (or the reverse) first gets its exits.
    void SetTrigger(PhysicsShape& shape, bool isTrigger);

    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);

    // --- stepping
    void Step(float dt);
    void SetListener(PhysicsEventListener* listener) { _listener = listener; }
    void DeliverEvents();
    // Applies pending changes to Bullet (done by Step and by every query).
    void Flush();

    // --- queries
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                 bool hitTriggers, RaycastResult& hit);
    // Every shape that overlaps the sphere, in creation order.
    std::vector<PhysicsShape*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                             bool hitTriggers);
    // Whether two shapes currently touch (a pair of the last step).
    bool AreTouching(const PhysicsShape& a, const PhysicsShape& b) const;
    size_t pairCount() const { return _pairs.size(); }

    btDiscreteDynamicsWorld& btWorld() const { return *_world; }

    // Shape of a Bullet collision object (its child for compounds).
    static PhysicsShape* ShapeOf(const btCollisionObject* object, int childIndex);

private:
    friend class PhysicsShape;
    friend class PhysicsBody;
    friend class SpringLink;
    friend class HingeLink;

    struct PairKey {
        uint64_t a, b;
        auto operator<=>(const PairKey&) const = default;
    };
    struct PairState {
        PairKey key{0, 0};
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
        bool trigger = false;
        bool delivered = false;   // its enter reached the listener
        Vector3 impulse{0.0f};
        uint32_t firstContact = 0, contactCount = 0;  // in _contacts
    };
    struct Pending {
        PhysicsEventType type;
        PairKey key;
        PairState state;          // a copy for exits (the pair is gone)
    };

    void MarkDirty(PhysicsShape& shape);
    void MarkDirty(PhysicsBody& body);
    void FlushShape(PhysicsShape& shape);
    void FlushBody(PhysicsBody& body);
    void InsertStandalone(PhysicsShape& shape);
    void RemoveStandalone(PhysicsShape& shape);
    void InsertBody(PhysicsBody& body);
    void PullBody(PhysicsBody& body);
    void ReinsertHingesOf(PhysicsBody& body);
    void PullHingesOf(PhysicsBody& body);
    void CollectPairs();
    void SendExitsOf(PhysicsShape& shape);
    void Deliver(PhysicsEventType type, PairState& pair);
    void RefreshFilters();
    void WakeAround(const btCollisionObject& object);
    bool NeedsPair(const btCollisionObject* a, const btCollisionObject* b) const;
    bool ShapesMayPair(const PhysicsShape& a, const PhysicsShape& b) const;
    static bool ChildPairCallback(const btCollisionShape* a, const btCollisionShape* b);

    struct BulletParts;
    std::unique_ptr<BulletParts> _bt;
    btDiscreteDynamicsWorld* _world = nullptr;

    std::array<uint32_t, 32> _matrix;
    uint64_t _nextId = 1;
    std::map<uint64_t, std::unique_ptr<PhysicsShape>> _shapes;
    std::map<uint64_t, std::unique_ptr<PhysicsBody>> _bodies;
    std::vector<PhysicsBody*> _active;  // bodies in the world, in the order they joined
    std::vector<std::unique_ptr<SpringLink>> _springs;
    std::vector<std::unique_ptr<HingeLink>> _hinges;
    std::vector<PhysicsShape*> _dirtyShapes;
    std::vector<PhysicsBody*> _dirtyBodies;
    // Shapes replaced by a rebuild, kept until no Bullet object points at them.
    std::vector<std::unique_ptr<btCollisionShape>> _retiredShapes;
    std::vector<std::shared_ptr<void>> _retiredMeshes;

    PairState* FindPair(const PairKey& key);
    std::vector<PairState> _pairs;            // sorted by key
    std::vector<PairState> _scratch;          // the next step's pairs, being built
    std::vector<ContactPointData> _contacts;  // of this step's pairs
    std::vector<ContactPointData> _scratchContacts;
    std::deque<Pending> _pending;
    PhysicsEventListener* _listener = nullptr;
    float _lastDt = 0.02f;
};

}  // namespace engine
