/*
 * Connects Rigidbody, Collider and joint components to a PhysicsScene. Enabling a body or collider
 * creates its raw counterpart on first use, and that counterpart is kept through Disable until
 * Destroy. A fixed step pushes changed transforms in, syncs joints, steps the scene, writes moved
 * bodies back and then passes events to behaviours. Components remember the pose version last
 * exchanged, which separates moves made by game code from the write-back of the simulation. The
 * _registered flag marks membership of the lists walked in a step, and Reattach ignores bodies
 * without it.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/ProjectSettings.h"

#include <algorithm>

namespace engine {

namespace {

bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) <= 1e-5f; }
// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
bool Near(const Quaternion& a, const Quaternion& b) { return std::fabs(glm::dot(a, b)) >= 1.0f - 1e-9f; }

}  // namespace

PhysicsWorld::PhysicsWorld() {
    ProjectSettings::Load();
    // Starting b at a visits an unordered pair once, the diagonal included: 528 pairs. Pairs that
    // do collide are not written and keep the scene's default.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            if (!ProjectSettings::LayersCollide(a, b)) _scene.SetLayersCollide(a, b, false);
    _scene.SetListener(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Cleared first, so that nothing the scene does while it is torn down calls back into this
    // object.
    _scene.SetListener(nullptr);
    // The components may outlive this world; with _raw null, a later Disable or Destroy on them
    // leaves the scene alone.
    for (Collider* c : _colliders) c->_raw = nullptr, c->_registered = false;
    for (Rigidbody* b : _bodies) b->_raw = nullptr, b->_registered = false;
}

PhysicsWorld& PhysicsWorld::Get() { return World::Current().GetSystem<PhysicsWorld>(); }

// Gives null when no world is current, whereas Get goes straight to World::Current().
PhysicsWorld* PhysicsWorld::Find() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().FindSystem<PhysicsWorld>();
}

// Creates the raw body on first use, with settings and pose, but does not put it into the world;
// Enable does that. Recording the pose version keeps PushBody from sending the same pose again.
PhysicsBody& PhysicsWorld::RawOf(Rigidbody& body) {
    if (!body._raw) {
        body._raw = &_scene.CreateBody();
        body._raw->owner = &body;
        body.ApplySettings();
        body._raw->SetPose(body.transform().position(), body.transform().rotation());
        body._seenVersion = body.transform().poseVersion();
    }
    return *body._raw;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Enable(Rigidbody& body) {
    PhysicsBody& raw = RawOf(body);
    // A raw body kept from an earlier enable has a stale pose if the object moved in the meantime.
    raw.SetPose(body.transform().position(), body.transform().rotation());
    body._seenVersion = body.transform().poseVersion();
    _scene.AddBody(raw);
    // Must come before the loop below: Reattach treats an unregistered body as absent and would
    // leave the colliders standing alone.
    if (!body._registered) {
        _bodies.push_back(&body);
        body._registered = true;
    }
    // Colliders below that had no body (or a body further up) move onto this one.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>())
        if (c->_registered) Reattach(*c);
}

void PhysicsWorld::Disable(Rigidbody& body) {
    // Deactivation and destruction reach parents before children, so the
    // colliders leaving with the body are still attached to it here. They go
    // now, while the behaviours on the body's object still hear their exits,
    // as they heard the enters; once re-attached as static they would not.
    std::vector<Ref<Collider>> leaving;
    // Collected before any is disabled, since the exits run handlers that may change
    // body._colliders. The Ref turns null if a handler destroys a collider further down the list.
    for (Collider* c : body._colliders)
        if (c->_registered && (c->isDestroyPending() || !c->gameObject().activeInHierarchy())) leaving.emplace_back(c);
    for (Ref<Collider>& c : leaving)
        if (c) Disable(*c);
    // Unregistered before the Reattach calls below, so that the parent lookup cannot hand the
    // colliders back to this body.
    if (body._registered) {
        std::erase(_bodies, &body);
        body._registered = false;
    }
    if (!body._raw) return;
    _scene.RemoveBody(*body._raw);
    // The raw body survives, so without this a later Enable would resume with the old motion.
    body._raw->SetVelocity(Vector3(0.0f));
    body._raw->SetAngularVelocity(Vector3(0.0f));
    // Colliders still active (the body alone went away) become static or join
    // a body further up.
    std::vector<Collider*> carried = body._colliders;
    // Runs over a copy because Attach erases from body._colliders. The first pass detaches them
    // all; the second looks for a new owner, and those that find none stay static.
    for (Collider* c : carried)
        if (c->_registered) Attach(*c, nullptr);
    for (Collider* c : carried)
        if (c->_registered) Reattach(*c);
}

void PhysicsWorld::Destroy(Rigidbody& body) {
    Disable(body);
    // Disable moves registered colliders only. Disabled ones still point at this body and must
    // forget it before it goes.
    for (Collider* c : body._colliders) c->_body = nullptr;
    body._colliders.clear();
    if (body._raw) _scene.DestroyBody(*body._raw);
    body._raw = nullptr;
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::Enable(Collider& collider) {
    if (!collider._raw) {
        collider._raw = &_scene.CreateShape();
        collider._raw->owner = &collider;
    }
    PhysicsShape& raw = *collider._raw;
    raw.SetDesc(collider.Shape());
    raw.SetLayer(collider.gameObject().layer());
    if (collider._material) raw.SetMaterial(collider._material->data());
    _scene.SetTrigger(raw, collider._isTrigger);
    if (!collider._registered) {
        _colliders.push_back(&collider);
        collider._registered = true;
    }
    Reattach(collider);
    PushCollider(collider);
    // Comes last, so the shape enters the world with its geometry, layer, trigger flag, body and
    // pose already settled.
    _scene.AddShape(raw);
}

void PhysicsWorld::Disable(Collider& collider) {
    // Exits are delivered inside this call, so handlers can run while the collider is still in
    // _colliders and linked to its body.
    if (collider._raw) _scene.RemoveShape(*collider._raw);
    if (collider._registered) {
        std::erase(_colliders, &collider);
        collider._registered = false;
    }
}

// Disable goes first, so the exits are heard while the owner and the body link still stand; the
// raw shape is destroyed after both lists have let go.
void PhysicsWorld::Destroy(Collider& collider) {
    Disable(collider);
    if (collider._body) std::erase(collider._body->_colliders, &collider);
    collider._body = nullptr;
    if (collider._raw) _scene.DestroyShape(*collider._raw);
    collider._raw = nullptr;
}

void PhysicsWorld::Reattach(Collider& collider) {
    Rigidbody* body = collider.GetComponentInParent<Rigidbody>();
    // A body that is disabled, or not enabled yet, does not count. The collider stands alone until
    // Enable on that body picks it up.
    if (body && !body->_registered) body = nullptr;
    Attach(collider, body);
}

void PhysicsWorld::Attach(Collider& collider, Rigidbody* body) {
    if (!collider._raw) return;
    // Keeps both ends of the link in step: _body here and the list on the body. Attaching to the
    // same body again adds no second entry.
    if (collider._body != body) {
        if (collider._body) std::erase(collider._body->_colliders, &collider);
        collider._body = body;
        if (body) body->_colliders.push_back(&collider);
    }
    _scene.AttachShape(*collider._raw, body ? &RawOf(*body) : nullptr);
    collider._seenVersion = 0;  // its pose is now relative to something else
    PushCollider(collider);
}

void PhysicsWorld::PushCollider(Collider& collider) {
    PhysicsShape& raw = *collider._raw;
    Transform& t = collider.transform();
    collider._seenVersion = t.poseVersion();
    raw.SetScale(t.lossyScale());
    if (collider._body) {
        Transform& bt = collider._body->transform();
        // World pose to body space: with the body at (10, 0, 0) turned 90 degrees about y, a
        // collider at (10, 0, -1) gets p = (1, 0, 0). The body's scale is not divided out, since
        // the lossy scale is pushed separately.
        Quaternion inv = glm::inverse(bt.rotation());
        Vector3 p = inv * (t.position() - bt.position());
        // On the body's own object the exact identity is used, so rounding in the product can't
        // pass for a change of pose.
        Quaternion q = &bt == &t ? Quaternion(1, 0, 0, 0) : inv * t.rotation();
        if (&bt == &t) p = Vector3(0.0f);
        // Write-backs of the body move its children's transforms too: only a
        // real change of the relative pose rebuilds the compound.
        if (!Near(p, raw.posePosition()) || !Near(q, raw.poseRotation())) raw.SetPose(p, q);
    } else {
        raw.SetPose(t.position(), t.rotation());
    }
}

void PhysicsWorld::PushBody(Rigidbody& body) {
    Transform& t = body.transform();
    // A differing version means something other than WriteBack moved the transform, so the new
    // pose is forced onto the raw body.
    if (t.poseVersion() == body._seenVersion) return;
    body._seenVersion = t.poseVersion();
    body._raw->SetPose(t.position(), t.rotation());
}

// ---------------------------------------------------------------- step

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody* b : _bodies) PushBody(*b);
    for (Collider* c : _colliders) {
        if (c->transform().poseVersion() != c->_seenVersion) PushCollider(*c);
        // Copied without a change check, so an edit to a shared material takes effect at the next
        // sync.
        if (c->_material) c->_raw->SetMaterial(c->_material->data());
        // Refreshed at each sync because behaviours come and go; the cache in ListenersOf keeps
        // this cheap.
        c->_raw->listening = !ListenersOf(*c).empty();
    }
    // Applied now, so that SyncJoints, next in a fixed step, finds the new poses and shapes in
    // Bullet.
    _scene.Flush();
}

void PhysicsWorld::SyncJoints() {
    for (SpringJoint* j : _springs) j->Sync(*this);
    for (HingeJoint* j : _hinges) j->Sync(*this);
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : _bodies) {
        PhysicsBody& raw = *b->_raw;
        // Kinematic bodies follow their transforms, not the reverse, and sleeping ones have not
        // moved. Skipping them also leaves their pose versions untouched.
        if (raw.isKinematic() || !raw.inWorld() || raw.IsSleeping()) continue;
        Transform& t = b->transform();
        Vector3 p;
        Quaternion q;
        raw.GetPose(p, q);
        t.SetPositionAndRotation(p, q);
        // Without this the next SyncTransforms would take the write-back for a move by game code.
        // If the write raises the version from 7 to 8, storing 8 makes PushBody return at once.
        b->_seenVersion = t.poseVersion();
        // The children moved along with the body, so their relative pose is unchanged and need not
        // be worked out again.
        for (Collider* c : b->_colliders) c->_seenVersion = c->transform().poseVersion();
    }
}

// Write-back precedes delivery, so handlers read transforms from after the step. Moves they make
// raise the pose version again and reach the scene at the next sync.
void PhysicsWorld::OnFixedStep(float dt) {
    SyncTransforms();
    SyncJoints();
    _scene.Step(dt);
    WriteBack();
    _scene.DeliverEvents();
}

// ---------------------------------------------------------------- callbacks

namespace {

// Engine physics components have no callbacks of their own.
bool Listens(Behaviour* b) { return b && !dynamic_cast<Collider*>(b) && !dynamic_cast<WheelCollider*>(b); }

// Builds the view of one side. The event is stored from a's side, so sign is 1 for a and -1 for b,
// which flips the impulse and the normals.
Collision MakeCollision(Collider& self, Collider& other, const Vector3& impulse,
                        const ContactPointData* contacts, int count, float sign) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = &other.gameObject();
    c.transform = &other.transform();
    c.impulse = impulse * sign;
    Rigidbody* mine = self.attachedRigidbody();
    Vector3 vo = c.rigidbody ? c.rigidbody->velocity() : Vector3(0.0f);
    Vector3 vs = mine ? mine->velocity() : Vector3(0.0f);
    // Other minus self, with a missing body counted as at rest: moving at (3, 0, 0) into a static
    // wall gives (-3, 0, 0).
    c.relativeVelocity = vo - vs;
    c.contacts.reserve(count);
    // Copied, because the event's contact array does not outlive the callback.
    for (int i = 0; i < count; ++i)
        c.contacts.push_back({contacts[i].point, contacts[i].normal * sign, contacts[i].separation, &self, &other});
    return c;
}

}  // namespace

// Behaviours of the collider's object, then of its body's object when that
// is another object. Kept until a component comes or goes: a pile of cargo
// meets thousands of pairs a step.
const std::vector<Ref<Behaviour>>& PhysicsWorld::ListenersOf(Collider& c) {
    // Components are only ever added or removed, never swapped in place: the
    // counts on the two objects tell when the list is stale.
    Rigidbody* owner = c.attachedRigidbody();
    // Packs the collider object's component count into the low 32 bits and the body object's into
    // the high 32, so 3 and 5 give 5 * 2^32 + 3.
    uint64_t stamp = c.gameObject().components().size();
    if (owner && &owner->gameObject() != &c.gameObject()) stamp |= uint64_t(owner->gameObject().components().size()) << 32;
    // Mixing in the owner's address lets a move to another body with the same component count show
    // up as a change.
    stamp ^= reinterpret_cast<uintptr_t>(owner) << 1;
    if (c._listenersStamp == stamp + 1) return c._listeners;
    c._listenersStamp = stamp + 1;
    c._listeners.clear();
    for (auto& comp : c.gameObject().components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get()); Listens(b)) c._listeners.emplace_back(b);
    // Skipped when body and collider share an object; its behaviours are already listed and would
    // be called twice.
    if (Rigidbody* body = c.attachedRigidbody(); body && &body->gameObject() != &c.gameObject())
        for (auto& comp : body->gameObject().components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get()); Listens(b)) c._listeners.emplace_back(b);
    return c._listeners;
}

void PhysicsWorld::OnPhysicsEvent(const PhysicsEvent& e) {
    auto* ca = static_cast<Collider*>(e.a->owner);
    auto* cb = static_cast<Collider*>(e.b->owner);
    if (!ca || !cb) return;
    bool exit = e.type == PhysicsEventType::TriggerExit || e.type == PhysicsEventType::CollisionExit;
    bool collision = e.type == PhysicsEventType::CollisionEnter || e.type == PhysicsEventType::CollisionStay ||
                     e.type == PhysicsEventType::CollisionExit;
    if (ListenersOf(*ca).empty() && ListenersOf(*cb).empty()) return;
    // Handlers may destroy either collider; the Refs then turn null, which the checks below look
    // for.
    Ref<Collider> a(ca), b(cb);
    // Side 0 tells a's behaviours about b, side 1 tells b's about a. Exits skip the in-world test,
    // as a removed shape is one reason for them.
    for (int side = 0; side < 2; ++side) {
        Ref<Collider> self = side == 0 ? a : b;
        Ref<Collider> other = side == 0 ? b : a;
        if (!self || !other) return;
        // A handler on the first side may have taken the pair apart.
        if (!exit && side == 1 && !(e.a->inWorld() && e.b->inWorld())) return;
        // Copied: a handler may add components (and so rebuild the list).
        std::vector<Ref<Behaviour>> targets = ListenersOf(*self);
        if (targets.empty()) continue;
        float sign = side == 0 ? 1.0f : -1.0f;
        // Built once per side and shared by its handlers; trigger events leave it empty.
        std::optional<Collision> hit;
        if (collision) hit = MakeCollision(*self, *other, e.impulse, e.contacts, e.contactCount, sign);
        for (Ref<Behaviour>& r : targets) {
            Behaviour* t = r.get();
            // Checked again before each call, since the handler before it may have destroyed this
            // behaviour or the other collider.
            if (!t || !other) continue;
            switch (e.type) {
                case PhysicsEventType::TriggerEnter: Callbacks::TriggerEnter(*t, *other); break;
                case PhysicsEventType::TriggerStay: Callbacks::TriggerStay(*t, *other); break;
                case PhysicsEventType::TriggerExit: Callbacks::TriggerExit(*t, *other); break;
                case PhysicsEventType::CollisionEnter: Callbacks::CollisionEnter(*t, *hit); break;
                case PhysicsEventType::CollisionStay: Callbacks::CollisionStay(*t, *hit); break;
                case PhysicsEventType::CollisionExit: Callbacks::CollisionExit(*t, *hit); break;
            }
        }
    }
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::Register(SpringJoint& joint) {
    // Registering twice must not add a second entry, or the joint would be synced twice a step.
    if (std::find(_springs.begin(), _springs.end(), &joint) == _springs.end()) _springs.push_back(&joint);
}
void PhysicsWorld::Unregister(SpringJoint& joint) { std::erase(_springs, &joint); }
void PhysicsWorld::Register(HingeJoint& joint) {
    // Same duplicate check as for springs; Unregister on a joint that is not listed does nothing.
    if (std::find(_hinges.begin(), _hinges.end(), &joint) == _hinges.end()) _hinges.push_back(&joint);
}
void PhysicsWorld::Unregister(HingeJoint& joint) { std::erase(_hinges, &joint); }

}  // namespace engine
