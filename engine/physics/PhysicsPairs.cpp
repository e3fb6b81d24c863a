// Contact pairs of PhysicsScene: collected from Bullet's manifolds after each
// step, compared with the last step's, and handed to the listener.
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsShape.h"

#include <algorithm>

namespace engine {

using bullet::FromBt;

using bullet::kBodyTag;
using bullet::kShapeTag;

// Finds the engine shape behind a Bullet object by the tag in its user index. A standalone shape
// is its own answer and ignores childIndex; a body is resolved through its collision shape, where
// a compound needs the index to tell its parts apart. The result is null for a null object, an
// unknown tag, or a Bullet shape whose user pointer is null.
PhysicsShape* PhysicsScene::ShapeOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kShapeTag) return static_cast<PhysicsShape*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound()) return static_cast<PhysicsShape*>(shape->getUserPointer());
    auto* compound = static_cast<const btCompoundShape*>(shape);
    int n = compound->getNumChildShapes();
    if (childIndex < 0 || childIndex >= n) {
        // A compound with one child is unambiguous even without a usable index: -1 with n = 1
        // becomes 0, while -1 with n = 3 gives null.
        if (n != 1) return nullptr;
        childIndex = 0;
    }
    return static_cast<PhysicsShape*>(compound->getChildShape(childIndex)->getUserPointer());
}

// Works in four passes: gather points from the manifolds, hand out contact ranges, sort and merge
// by key, then compare with _pairs to queue events. No handler runs in here; DeliverEvents calls
// them later.
void PhysicsScene::CollectPairs() {
    std::vector<PairState>& current = _scratch;
    std::vector<ContactPointData>& contacts = _scratchContacts;
    current.clear();
    contacts.clear();
    btDispatcher& dispatcher = *_world->getDispatcher();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Without compounds every point of a manifold names the same pair.
        bool perPoint = o0->getCollisionShape()->isCompound() || o1->getCollisionShape()->isCompound();
        PhysicsShape* s0 = nullptr;
        PhysicsShape* s1 = nullptr;
        // Stays null until a point passes the distance test, so a manifold whose points are all
        // too far apart adds no pair. With perPoint set it starts over at each point, and one
        // shape pair may get several entries that the merge below joins.
        PairState* ps = nullptr;
        bool flip = false, trigger = false, skip = false;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (perPoint || j == 0) {
                s0 = ShapeOf(o0, pt.m_index0);
                s1 = ShapeOf(o1, pt.m_index1);
                ps = nullptr;
                // The null check on _body matters: two shapes without a body both hold null there
                // and must not be taken for parts of one body.
                skip = !s0 || !s1 || s0 == s1 || !s0->_inWorld || !s1->_inWorld ||
                       (s0->_body && s0->_body == s1->_body);
                if (!skip) {
                    trigger = s0->_isTrigger || s1->_isTrigger;
                    // Solid pairs nobody hears are not tracked at all: a pile
                    // of plain cargo has thousands of them. A listener added
                    // later hears an enter for a pair that already touched.
                    skip = trigger ? !s0->_body && !s1->_body : !s0->listening && !s1->listening;
                    // The lower id becomes a, so a pair has one key whichever way Bullet orders
                    // its bodies: ids 9 and 4 give flip = true and the key {4, 9}.
                    flip = s0->_id > s1->_id;
                }
            }
            if (skip) {
                if (!perPoint) break;
                continue;
            }
            // Manifolds keep points a little before touching (and exist with
            // none): a trigger counts only real overlap.
            if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            if (!ps) {
                PhysicsShape* a = flip ? s1 : s0;
                PhysicsShape* b = flip ? s0 : s1;
                current.emplace_back();
                // Growing current moves its entries, but ps is reset before another one is added,
                // so the pointer holds while it is in use.
                ps = &current.back();
                ps->key = PairKey{a->_id, b->_id};
                ps->a = a;
                ps->b = b;
                ps->trigger = trigger;
            }
            if (trigger) {
                if (!perPoint) break;  // the overlap exists; triggers carry no points
                continue;
            }
            // Bullet's normal points from body 1 towards body 0.
            Vector3 n = FromBt(pt.m_normalWorldOnB);
            // From here the normal points from b towards a in both cases, and the summed impulse
            // reads as the push on a.
            if (flip) n = -n;
            ps->impulse += n * pt.getAppliedImpulse();
            ContactPointData c;
            c.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            c.normal = n;
            c.separation = pt.getDistance();
            // Contacts are gathered per pair once the pairs are sorted.
            ps->contactCount++;
            contacts.push_back(c);
        }
    }
    // Give each pair its contacts in one block, then sort and merge pairs met
    // in several manifolds (compounds).
    {
        // Contacts were pushed in the order of their entries, so a running sum gives the start of
        // each block: counts 2, 0, 3 yield starts 0, 2, 2. This has to be done before the sort
        // breaks that order.
        uint32_t next = 0;
        for (PairState& p : current) {
            p.firstContact = next;
            next += p.contactCount;
        }
    }
    std::vector<ContactPointData> ordered;
    std::vector<PairState> merged;
    std::stable_sort(current.begin(), current.end(),
                     [](const PairState& x, const PairState& y) { return x.key < y.key; });
    merged.reserve(current.size());
    ordered.reserve(contacts.size());
    for (size_t i = 0; i < current.size();) {
        PairState p = current[i];
        // Merged pairs index into ordered, not contacts. Entries with the same key append their
        // blocks there: two entries with 2 and 1 contacts become one pair with 3 in a row.
        p.firstContact = static_cast<uint32_t>(ordered.size());
        p.contactCount = 0;
        size_t j = i;
        for (; j < current.size() && current[j].key == p.key; ++j) {
            // p began as a copy of current[i], so that entry's impulse is already counted.
            if (j > i) p.impulse += current[j].impulse;
            p.trigger = p.trigger || current[j].trigger;
            ordered.insert(ordered.end(), contacts.begin() + current[j].firstContact,
                           contacts.begin() + current[j].firstContact + current[j].contactCount);
            p.contactCount += current[j].contactCount;
        }
        merged.push_back(p);
        i = j;
    }

    // Walk old and new pairs together: exits first, then enters and stays.
    size_t oi = 0;
    for (const PairState& old : _pairs) {
        while (oi < merged.size() && merged[oi].key < old.key) ++oi;
        // A pair whose trigger flag changed does not continue: the old kind gets its exit here and
        // the new kind its enter below.
        bool continues = oi < merged.size() && merged[oi].key == old.key && merged[oi].trigger == old.trigger;
        if (continues || !old.delivered) continue;
        // An exit carries the whole state because the pair is gone from _pairs by the time it is
        // delivered. Enters and stays carry the key and look the state up then.
        PairState gone = old;
        gone.impulse = Vector3(0.0f);
        gone.contactCount = 0;
        _pending.push_back({old.trigger ? PhysicsEventType::TriggerExit : PhysicsEventType::CollisionExit, old.key, gone});
    }
    size_t pi = 0;
    for (PairState& now : merged) {
        while (pi < _pairs.size() && _pairs[pi].key < now.key) ++pi;
        bool continuing = pi < _pairs.size() && _pairs[pi].key == now.key && _pairs[pi].trigger == now.trigger &&
                          _pairs[pi].delivered;
        // A pair whose enter is still waiting counts as new and queues a second enter, which
        // DeliverEvents skips once the first has gone out.
        now.delivered = continuing;
        if (!continuing)
            _pending.push_back(
                {now.trigger ? PhysicsEventType::TriggerEnter : PhysicsEventType::CollisionEnter, now.key, {}});
        else if (!now.trigger)
            _pending.push_back({PhysicsEventType::CollisionStay, now.key, {}});
        else if (now.a->listening || now.b->listening)
            _pending.push_back({PhysicsEventType::TriggerStay, now.key, {}});
    }
    // FindPair searches this list by halves, so it must keep the key order that merged has.
    _pairs.swap(merged);
    _contacts.swap(ordered);
}

// The returned pointer goes stale as soon as _pairs is swapped or erased from.
PhysicsScene::PairState* PhysicsScene::FindPair(const PairKey& key) {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key,
                               [](const PairState& p, const PairKey& k) { return p.key < k; });
    return it != _pairs.end() && it->key == key ? &*it : nullptr;
}

void PhysicsScene::Deliver(PhysicsEventType type, PairState& pair) {
    // Without a listener the event is dropped, not kept for later.
    if (!_listener) return;
    PhysicsEvent e;
    e.type = type;
    e.a = pair.a;
    e.b = pair.b;
    e.impulse = pair.impulse;
    // Only a step rewrites the contact store, never a handler.
    if (pair.contactCount > 0 && pair.firstContact + pair.contactCount <= _contacts.size()) {
        e.contacts = _contacts.data() + pair.firstContact;
        e.contactCount = static_cast<int>(pair.contactCount);
    }
    _listener->OnPhysicsEvent(e);
}

void PhysicsScene::DeliverEvents() {
    while (!_pending.empty()) {
        // Taken off the queue before the handler runs, since a handler that removes a shape makes
        // SendExitsOf erase from _pending.
        Pending p = std::move(_pending.front());
        _pending.pop_front();
        bool exit = p.type == PhysicsEventType::TriggerExit || p.type == PhysicsEventType::CollisionExit;
        if (exit) {
            Deliver(p.type, p.state);
            continue;
        }
        PairState* pair = FindPair(p.key);
        if (!pair) continue;  // a handler took one side away
        if (p.type == PhysicsEventType::TriggerEnter || p.type == PhysicsEventType::CollisionEnter) {
            if (pair->delivered) continue;
            // Set before the call, so that if the handler removes one of the shapes, SendExitsOf
            // sees a delivered pair and sends the matching exit.
            pair->delivered = true;
        }
        // The handler may erase the pair from _pairs, so it is given a copy.
        PairState copy = *pair;
        Deliver(p.type, copy);
    }
}

// Ends the pairs of one shape at once instead of waiting for the next step. The exits are first
// gathered in a local list, because handlers may change both _pending and _pairs.
void PhysicsScene::SendExitsOf(PhysicsShape& shape) {
    std::vector<std::pair<PhysicsEventType, PairState>> exits;
    // Exits already waiting go out now, while the shape is still valid.
    for (auto it = _pending.begin(); it != _pending.end();) {
        bool exit = it->type == PhysicsEventType::TriggerExit || it->type == PhysicsEventType::CollisionExit;
        if (exit && (it->state.a == &shape || it->state.b == &shape)) {
            exits.emplace_back(it->type, it->state);
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const PairState& p : _pairs) {
        if ((p.a != &shape && p.b != &shape) || !p.delivered) continue;
        PairState gone = p;
        gone.impulse = Vector3(0.0f);
        gone.contactCount = 0;
        exits.emplace_back(gone.trigger ? PhysicsEventType::TriggerExit : PhysicsEventType::CollisionExit, gone);
    }
    // Erased before any handler runs: a handler that removes the same shape again finds nothing to
    // send twice, and enters or stays still queued for it find no pair and are dropped.
    std::erase_if(_pairs, [&](const PairState& p) { return p.a == &shape || p.b == &shape; });
    for (auto& [type, state] : exits) Deliver(type, state);
}

// Answers from the pairs tracked by the last step, in either argument order. A solid pair with
// neither side listening is not tracked and reads as not touching.
bool PhysicsScene::AreTouching(const PhysicsShape& a, const PhysicsShape& b) const {
    PairKey key{std::min(a._id, b._id), std::max(a._id, b._id)};
    return const_cast<PhysicsScene*>(this)->FindPair(key) != nullptr;
}

}  // namespace engine
