/*
 * Owns the Bullet world together with the shapes, bodies, springs and hinges in it, and keeps the
 * two sides in step. Most changes just mark a shape or body dirty; Flush then rebuilds and
 * re-inserts what changed, shapes before bodies, and has to run before Bullet is stepped or
 * queried. A solid shape on a body becomes part of that body's collision shape, while static
 * shapes and triggers have a collision object of their own. Step flushes, applies forces, runs
 * Bullet once, moves the triggers along with their bodies and queues contact events. Layer rules
 * are checked when Bullet pairs objects and again for parts of compounds.
 */
#include "engine/physics/PhysicsScene.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/HingeLink.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/SpringLink.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

namespace engine {

using bullet::FromBt;
using bullet::ToBt;
using bullet::kBodyTag;
using bullet::kShapeTag;

namespace {

// Replaces Bullet's friction and restitution for a new contact with values combined from both
// materials. Bullet calls it for objects that carry the custom material flag; if either side has
// no engine shape, its own values stay.
bool MaterialCallback(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    auto* a = static_cast<PhysicsShape*>(w0->getCollisionShape()->getUserPointer());
    auto* b = static_cast<PhysicsShape*>(w1->getCollisionShape()->getUserPointer());
    if (!a || !b) return false;
    const PhysicsMaterialData& ma = a->material();
    const PhysicsMaterialData& mb = b->material();
    cp.m_combinedFriction =
        CombineMaterialValue(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
    cp.m_combinedRestitution = CombineMaterialValue(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    return true;
}

}  // namespace

// Member order matters: the world is built from the addresses of the parts above it, and on
// destruction it goes before them.
struct PhysicsScene::BulletParts {
    // Takes the place of Bullet's group and mask test, which is why objects are added with
    // AllFilter on both sides.
    struct Filter : btOverlapFilterCallback {
        PhysicsScene* scene = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return scene->NeedsPair(static_cast<btCollisionObject*>(p0->m_clientObject),
                                    static_cast<btCollisionObject*>(p1->m_clientObject));
        }
    };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
};

PhysicsScene::PhysicsScene() : _bt(std::make_unique<BulletParts>()) {
    _world = &_bt->world;
    _world->setGravity(btVector3(0, 0, 0));  // ours, per body
    _bt->filter.scene = this;
    _bt->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_bt->filter);
    // All bits set: at the start every layer collides with every layer.
    _matrix.fill(0xffffffffu);
    // Process-wide hooks; they only act on shapes that carry our user pointer.
    gContactAddedCallback = &MaterialCallback;
    gCompoundChildShapePairCallback = &PhysicsScene::ChildPairCallback;
    gCompoundCompoundChildShapePairCallback = &PhysicsScene::ChildPairCallback;
}

PhysicsScene::~PhysicsScene() {
    // Cleared first so that nothing below can call back into a listener. Hinges then leave before
    // the bodies they join, and everything is out of the Bullet world before its owner is freed.
    _listener = nullptr;
    for (auto& h : _hinges) h->Remove();
    for (auto& [id, s] : _shapes) RemoveStandalone(*s);
    for (auto& [id, b] : _bodies) PullBody(*b);
    _pairs.clear();
    _pending.clear();
}

// ---------------------------------------------------------------- layers

bool PhysicsScene::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // Row a, bit b. A layer outside 0 to 31 collides with nothing, and the range check also keeps
    // the shift valid.
    return (_matrix[a] >> b) & 1u;
}

void PhysicsScene::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (LayersCollide(a, b) == collide) return;
    // Both halves are written, because NeedsPair reads one side's row. For layers 2 and 5, row 2
    // gets bit 5 and row 5 gets bit 2.
    if (collide) {
        _matrix[a] |= 1u << b;
        _matrix[b] |= 1u << a;
    } else {
        _matrix[a] &= ~(1u << b);
        _matrix[b] &= ~(1u << a);
    }
    RefreshFilters();
}

uint32_t PhysicsScene::CollisionMaskOf(int layer) const { return layer >= 0 && layer < 32 ? _matrix[layer] : 0; }

// Standalone shapes are also flagged for a rebuild, since FlushShape would otherwise move them
// without re-inserting. Bodies need no such flag: FlushBody takes them out and puts them back
// anyway, and gathers their collide mask anew.
void PhysicsScene::RefreshFilters() {
    // Pairs are decided when the broadphase first finds them: re-insert every
    // object so the new matrix applies to pairs that already exist.
    for (auto& [id, s] : _shapes)
        if (s->_inWorld && s->standsAlone()) MarkDirty(*s), s->_needsRebuild = true;
    for (auto& [id, b] : _bodies)
        if (b->_inWorld) b->MarkDirty();
}

bool PhysicsScene::ShapesMayPair(const PhysicsShape& a, const PhysicsShape& b) const {
    // Two shapes without a body both have null here, so the first test keeps them from passing as
    // one body.
    if (a._body && a._body == b._body) return false;
    return LayersCollide(a._layer, b._layer);
}

// The fine check for parts of compounds. NeedsPair sees the union of a body's layers and can let a
// pair through for the sake of one child; here the other children are turned away.
bool PhysicsScene::ChildPairCallback(const btCollisionShape* a, const btCollisionShape* b) {
    auto* sa = static_cast<PhysicsShape*>(a->getUserPointer());
    auto* sb = static_cast<PhysicsShape*>(b->getUserPointer());
    if (!sa || !sb) return true;
    return sa->scene().ShapesMayPair(*sa, *sb);
}

// Decides whether two objects are worth testing at all. It runs while an object is being inserted,
// so a body's layer bits and mask must be up to date by then.
bool PhysicsScene::NeedsPair(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        uint32_t layers = 0, mask = 0;
        PhysicsBody* body = nullptr;
        bool trigger = false, known = false;
    };
    auto side = [](const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == kShapeTag) {
            auto* shape = static_cast<PhysicsShape*>(o->getUserPointer());
            s.known = true;
            s.layers = 1u << shape->_layer;
            s.mask = shape->scene()._matrix[shape->_layer];
            s.body = shape->_body;
            s.trigger = shape->_isTrigger;
        } else if (o->getUserIndex() == kBodyTag) {
            auto* body = static_cast<PhysicsBody*>(o->getUserPointer());
            s.known = true;
            s.layers = body->_layerBits;
            s.mask = body->_collideMask;
            s.body = body;
        }
        return s;
    };
    Side sa = side(a), sb = side(b);
    if (!sa.known || !sb.known) return true;
    // Needed for a trigger riding on a body: it has its own object and would otherwise overlap the
    // body that carries it.
    if (sa.body && sa.body == sb.body) return false;   // a body never meets itself
    if (!sa.body && !sb.body) return false;            // static against static
    // A side can be pushed if it is a body, not kinematic, and not a trigger.
    bool dynamicA = sa.body && !sa.body->_isKinematic && !sa.trigger;
    bool dynamicB = sb.body && !sb.body->_isKinematic && !sb.trigger;
    // Kinematic and static solids push nothing and report nothing.
    if (!sa.trigger && !sb.trigger && !dynamicA && !dynamicB) return false;
    // One direction is enough because the matrix is symmetric. A body with shapes on layers 1 and
    // 3 has layers = 10; against a mask of 8 the result is 8, so the pair is kept for the shape on
    // layer 3.
    return (sa.mask & sb.layers) != 0;
}

// ---------------------------------------------------------------- objects

PhysicsShape& PhysicsScene::CreateShape() {
    // Shapes and bodies draw from one counter, so an id is not shared between them. Contact pairs
    // are ordered by these ids.
    uint64_t id = _nextId++;
    auto shape = std::unique_ptr<PhysicsShape>(new PhysicsShape(*this, id));
    PhysicsShape& ref = *shape;
    _shapes.emplace(id, std::move(shape));
    return ref;
}

void PhysicsScene::DestroyShape(PhysicsShape& shape) {
    // The order matters: exits go out while the shape is still whole, and since it has then left
    // the world, detaching it does not add it back.
    RemoveShape(shape);
    AttachShape(shape, nullptr);
    RemoveStandalone(shape);
    // Flush would otherwise follow a pointer to a freed shape.
    std::erase(_dirtyShapes, &shape);
    // Its body's compound may point at it until the next flush.
    if (shape._btShape) {
        // Until the compound is rebuilt, hits on this child resolve to null instead of to the
        // destroyed shape.
        shape._btShape->setUserPointer(nullptr);
        _retiredShapes.push_back(std::move(shape._btShape));
    }
    // Held until the flush as well, and released there after the shapes.
    if (shape._meshData) _retiredMeshes.push_back(std::move(shape._meshData));
    _shapes.erase(shape.id());
}

PhysicsBody& PhysicsScene::CreateBody() {
    uint64_t id = _nextId++;
    auto body = std::unique_ptr<PhysicsBody>(new PhysicsBody(*this, id));
    PhysicsBody& ref = *body;
    _bodies.emplace(id, std::move(body));
    return ref;
}

void PhysicsScene::DestroyBody(PhysicsBody& body) {
    // Links die with the body that carries them; links to it fall to the world.
    for (size_t i = _springs.size(); i-- > 0;) {
        // The index runs downwards because DestroySpring erases from the list; the entries still
        // to visit keep their places.
        if (&_springs[i]->body() == &body) DestroySpring(*_springs[i]);
        else if (_springs[i]->connectedBody() == &body) _springs[i]->SetConnectedBody(nullptr);
    }
    for (size_t i = _hinges.size(); i-- > 0;) {
        if (&_hinges[i]->body() == &body) DestroyHinge(*_hinges[i]);
        else if (_hinges[i]->connectedBody() == &body) _hinges[i]->SetConnectedBody(nullptr);
    }
    // Works on a copy, since AttachShape edits both lists. The shapes outlive the body: those in
    // the world go on as standalone ones.
    std::vector<PhysicsShape*> attached = body._shapes;
    attached.insert(attached.end(), body._triggers.begin(), body._triggers.end());
    for (PhysicsShape* s : attached) AttachShape(*s, nullptr);
    RemoveBody(body);
    // Must leave the list before the body is freed, or the next flush would use it.
    std::erase(_dirtyBodies, &body);
    _bodies.erase(body.id());
}

SpringLink& PhysicsScene::CreateSpring(PhysicsBody& body) {
    _springs.push_back(std::unique_ptr<SpringLink>(new SpringLink(*this, body)));
    return *_springs.back();
}

void PhysicsScene::DestroySpring(SpringLink& spring) {
    spring.SetCollisionIgnored(false);
    std::erase_if(_springs, [&](const auto& s) { return s.get() == &spring; });
}

HingeLink& PhysicsScene::CreateHinge(PhysicsBody& body) {
    _hinges.push_back(std::unique_ptr<HingeLink>(new HingeLink(*this, body)));
    _hinges.back()->Build();
    return *_hinges.back();
}

void PhysicsScene::DestroyHinge(HingeLink& hinge) {
    hinge.Remove();
    std::erase_if(_hinges, [&](const auto& h) { return h.get() == &hinge; });
}

void PhysicsScene::MarkDirty(PhysicsShape& shape) {
    // The flag stands for membership in _dirtyShapes and spares a search. FlushShape clears it.
    if (shape._dirty) return;
    shape._dirty = true;
    _dirtyShapes.push_back(&shape);
}

// Puts the body in the queue once and does not touch body._dirty, which FlushBody checks. The
// other methods here therefore go through body.MarkDirty().
void PhysicsScene::MarkDirty(PhysicsBody& body) {
    if (std::find(_dirtyBodies.begin(), _dirtyBodies.end(), &body) == _dirtyBodies.end())
        _dirtyBodies.push_back(&body);
}

void PhysicsScene::AddShape(PhysicsShape& shape) {
    if (shape._inWorld) return;
    shape._inWorld = true;
    // The Bullet shape has to exist before InsertStandalone hands it to the collision object.
    if (shape._needsRebuild || !shape._btShape) shape.Rebuild();
    if (shape.standsAlone()) {
        // A shape that stands alone yet has a body is a trigger riding on it. This list is how
        // Step and Flush find it to move it along.
        if (shape._body) shape._body->_triggers.push_back(&shape);
        InsertStandalone(shape);
    } else {
        shape._body->_shapes.push_back(&shape);
        // Bullet sees the shape after the next flush, when the body is put together again.
        shape._body->MarkDirty();
    }
}

void PhysicsScene::RemoveShape(PhysicsShape& shape) {
    if (!shape._inWorld) return;
    // Handlers run here and may remove this very shape, hence the second look at _inWorld.
    SendExitsOf(shape);
    if (!shape._inWorld) return;  // a handler removed it already
    shape._inWorld = false;
    RemoveStandalone(shape);
    if (shape._body) {
        std::erase(shape._body->_triggers, &shape);
        // Only a solid is part of the body's collision shape, so only then is a rebuild due; a
        // trigger leaves the body as it is.
        if (std::find(shape._body->_shapes.begin(), shape._body->_shapes.end(), &shape) != shape._body->_shapes.end()) {
            std::erase(shape._body->_shapes, &shape);
            shape._body->MarkDirty();
        }
    }
}

void PhysicsScene::AttachShape(PhysicsShape& shape, PhysicsBody* body) {
    // Makes a repeated attach free of side effects.
    if (shape._body == body) return;
    bool wasIn = shape._inWorld;
    if (wasIn) {
        // Out without exits, back in at the new place.
        RemoveStandalone(shape);
        if (shape._body) {
            std::erase(shape._body->_triggers, &shape);
            if (std::find(shape._body->_shapes.begin(), shape._body->_shapes.end(), &shape) !=
                shape._body->_shapes.end()) {
                std::erase(shape._body->_shapes, &shape);
                shape._body->MarkDirty();
            }
        }
        // AddShape returns early for a shape already in the world, so the flag has to be down
        // before the call at the end.
        shape._inWorld = false;
    }
    shape._body = body;
    // A concave mesh is its hull on a body and itself standing still.
    if (shape._desc.kind == ShapeKind::Mesh) shape._needsRebuild = true;
    if (wasIn) AddShape(shape);
}

void PhysicsScene::SetTrigger(PhysicsShape& shape, bool isTrigger) {
    if (shape._isTrigger == isTrigger) return;
    if (!shape._inWorld) {
        shape._isTrigger = isTrigger;
        return;
    }
    // Sent under the old flag, so the listener gets the exit that matches the enter it had.
    SendExitsOf(shape);
    bool stillIn = shape._inWorld;
    // Read after the handlers have run, since they may have attached the shape elsewhere.
    PhysicsBody* body = shape._body;
    if (stillIn) {
        // Detaching clears the body's lists but puts the shape back as a standalone one, so it is
        // taken out once more. With no body the first call does nothing and the second does the
        // work.
        AttachShape(shape, nullptr);
        RemoveStandalone(shape);
        shape._inWorld = false;
    }
    // Changed while the shape is out, because the flag decides how AddShape files it and which
    // flags its object gets.
    shape._isTrigger = isTrigger;
    if (stillIn) {
        shape._body = body;
        AddShape(shape);
    }
}

void PhysicsScene::InsertStandalone(PhysicsShape& shape) {
    // Made once and used again on later inserts. The pointer and tag are what ShapeOf and the pair
    // filter read to get back to the shape.
    if (!shape._object) {
        shape._object = std::make_unique<btCollisionObject>();
        shape._object->setUserPointer(&shape);
        shape._object->setUserIndex(kShapeTag);
    }
    btCollisionObject& o = *shape._object;
    // Taking the object out and adding it again makes the broadphase find its pairs afresh, under
    // the present layer rules.
    if (o.getBroadphaseHandle()) _world->removeCollisionObject(&o);
    // Set on each insert, as a rebuild may have replaced the Bullet shape.
    o.setCollisionShape(shape._btShape.get());
    // Without this flag Bullet would not call MaterialCallback for the shape's contacts.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (shape._isTrigger) {
        // Triggers stay awake so that their pairs with sleeping bodies are
        // still checked every step.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o.forceActivationState(ACTIVE_TAG);
    }
    o.setCollisionFlags(flags);
    o.setFriction(shape._material.dynamicFriction);
    o.setRestitution(shape._material.bounciness);
    // The center offset turns with the shape. Position (1, 0, 0), a quarter turn about Z and
    // center (2, 0, 0) put the origin at (1, 2, 0).
    btTransform pose = ToBt(shape._position + shape._rotation * shape.scaledCenter(), shape._rotation);
    // On a body the shape's own pose is relative, so the body's pose goes in front.
    if (shape._body) pose = ToBt(shape._body->position(), shape._body->rotation()) * pose;
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    _world->addCollisionObject(&o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsScene::RemoveStandalone(PhysicsShape& shape) {
    // The broadphase handle shows whether the object is in the Bullet world, which makes repeated
    // calls harmless. The object itself is kept.
    if (shape._object && shape._object->getBroadphaseHandle()) _world->removeCollisionObject(shape._object.get());
}

void PhysicsScene::AddBody(PhysicsBody& body) {
    if (body._inWorld) return;
    body._inWorld = true;
    _active.push_back(&body);
    // Enters Bullet at the next flush, through FlushBody, not here.
    body.MarkDirty();
}

void PhysicsScene::RemoveBody(PhysicsBody& body) {
    if (!body._inWorld) return;
    body._inWorld = false;
    std::erase(_active, &body);
    // Leaving takes effect at once, unlike adding, which waits for a flush.
    PullBody(body);
    body.ClearPending();
}

void PhysicsScene::InsertBody(PhysicsBody& body) {
    if (body._body->getBroadphaseHandle()) return;
    _world->addRigidBody(body._body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // addRigidBody gives the body the world's gravity. It must be zero, because Step passes
    // gravity to Integrate and it would otherwise count twice.
    body._body->setGravity(btVector3(0, 0, 0));
    // After the insert, so that a hinge does not enter the world before its body.
    ReinsertHingesOf(body);
}

void PhysicsScene::PullBody(PhysicsBody& body) {
    // Hinges go first, so no constraint in the world is left holding a body that is not.
    PullHingesOf(body);
    if (body._body->getBroadphaseHandle()) _world->removeRigidBody(body._body.get());
}

void PhysicsScene::PullHingesOf(PhysicsBody& body) {
    // The connected body counts too: a hinge cannot stay when either of its ends leaves.
    for (auto& h : _hinges)
        if (&h->body() == &body || h->connectedBody() == &body) h->Remove();
}

void PhysicsScene::ReinsertHingesOf(PhysicsBody& body) {
    for (auto& h : _hinges)
        if (&h->body() == &body || h->connectedBody() == &body) {
            // Built again and not just re-inserted, since FlushBody rebuilds the body between
            // taking it out and putting it back.
            h->Build();
            h->Insert();
        }
}

// ---------------------------------------------------------------- flush

void PhysicsScene::FlushShape(PhysicsShape& shape) {
    shape._dirty = false;
    // Bodies asleep on a static collider that moves or changes size must
    // notice: wake whatever lies around its old and new place.
    bool wake = shape._inWorld && shape.standsAlone() && !shape._body && !shape._isTrigger && shape._object &&
                shape._object->getBroadphaseHandle();
    // Has to come before the rebuild, while the object still has its old shape and place.
    if (wake) WakeAround(*shape._object);
    bool rebuilt = false;
    if (shape._needsRebuild) {
        shape.Rebuild();
        rebuilt = true;
    }
    // A shape outside the world has its geometry renewed, but nothing is inserted.
    if (!shape._inWorld) return;
    if (shape.standsAlone()) {
        // After a rebuild the object still refers to the previous Bullet shape, so moving it would
        // not be enough.
        if (rebuilt || !shape._object || !shape._object->getBroadphaseHandle()) {
            InsertStandalone(shape);
        } else {
            btTransform pose = ToBt(shape._position + shape._rotation * shape.scaledCenter(), shape._rotation);
            if (shape._body) pose = ToBt(shape._body->position(), shape._body->rotation()) * pose;
            shape._object->setWorldTransform(pose);
            // Refreshes the bounds at once, so a query right after the flush finds the shape in
            // its new place.
            _world->updateSingleAabb(shape._object.get());
        }
        // The second call covers the new place and size.
        if (wake) WakeAround(*shape._object);
    } else {
        shape._body->MarkDirty();
    }
}

void PhysicsScene::WakeAround(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // Static and kinematic objects are left alone, as they do not fall asleep on a
            // support.
            if (o->getUserIndex() == kBodyTag && !o->isStaticOrKinematicObject()) o->activate(true);
            return true;
        }
    } waker;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // A resting body can sit a small gap away from its support, so the box is widened to reach it.
    btVector3 margin(kContactOffset * 4, kContactOffset * 4, kContactOffset * 4);
    _bt->broadphase.aabbTest(lo - margin, hi + margin, waker);
}

void PhysicsScene::FlushBody(PhysicsBody& body) {
    if (!body._dirty) return;
    // Out of the world before the rebuild, so Bullet does not hold the body while its parts are
    // replaced.
    PullBody(body);
    // The children's own Bullet shapes come first, ready for the body to be put together from
    // them.
    for (PhysicsShape* s : body._shapes)
        if (s->_needsRebuild || !s->_btShape) s->Rebuild();
    body._layerBits = 0;
    body._collideMask = 0;
    // Layers 0 and 5 give layerBits = 1 | 32 = 33, and the mask is the union of both matrix rows.
    // NeedsPair reads them during InsertBody, so they are filled in before it.
    for (PhysicsShape* s : body._shapes) {
        body._layerBits |= 1u << s->_layer;
        body._collideMask |= _matrix[s->_layer];
    }
    body.Rebuild();
    if (body._inWorld) InsertBody(body);
}

void PhysicsScene::Flush() {
    // Shapes first: they may mark their bodies.
    while (!_dirtyShapes.empty()) {
        std::vector<PhysicsShape*> shapes;
        // Swapped out because flushing may mark more shapes; those land in the fresh list and the
        // outer loop picks them up.
        shapes.swap(_dirtyShapes);
        for (PhysicsShape* s : shapes) FlushShape(*s);
    }
    std::vector<PhysicsBody*> bodies;
    bodies.swap(_dirtyBodies);
    for (PhysicsBody* b : bodies) FlushBody(*b);
    // Triggers riding on bodies follow them.
    for (PhysicsBody* b : bodies)
        for (PhysicsShape* t : b->_triggers) MarkDirty(*t);
    // Runs after the bodies, so that the triggers just marked are placed at their bodies' final
    // poses.
    while (!_dirtyShapes.empty()) {
        std::vector<PhysicsShape*> shapes;
        shapes.swap(_dirtyShapes);
        for (PhysicsShape* s : shapes) FlushShape(*s);
    }
    // Every object and compound now holds the new shapes.
    _retiredShapes.clear();
    _retiredMeshes.clear();
}

// ---------------------------------------------------------------- step

void PhysicsScene::Step(float dt) {
    // Zero, negative and NaN time steps are ignored without even a flush.
    if (!(dt > 0.0f)) return;
    _lastDt = dt;
    Flush();
    for (PhysicsBody* b : _active) {
        b->StoreKinematicVelocity(dt);
        // Gravity comes in here because the Bullet world's own is zero.
        b->Integrate(dt, gravity);
    }
    // Springs and hinges act before the solver runs, so their effect is part of this step.
    for (auto& s : _springs) s->Apply(dt);
    for (auto& h : _hinges) h->ApplySpring(dt);

    // With 0 as the maximum of substeps Bullet makes one step of exactly dt, without splitting or
    // interpolating: dt = 0.02 is simulated as a single 0.02.
    _world->stepSimulation(dt, 0, dt);

    for (PhysicsBody* b : _active) {
        for (PhysicsShape* t : b->_triggers) {
            if (!t->_object || !t->_object->getBroadphaseHandle()) continue;
            // The same pose as in InsertStandalone, taken from where the body ended up. A body
            // moved by the solver is not dirty, so Flush would not carry its triggers along.
            btTransform pose = ToBt(b->position(), b->rotation()) *
                               ToBt(t->_position + t->_rotation * t->scaledCenter(), t->_rotation);
            t->_object->setWorldTransform(pose);
            _world->updateSingleAabb(t->_object.get());
        }
    }
    // Comes last, when the manifolds are those of this step. It just queues the events, so no
    // handler can change _active while Step walks it.
    CollectPairs();
}

}  // namespace engine
