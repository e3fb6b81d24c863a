// Ray and sphere queries of PhysicsScene.
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsShape.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Whether a query with this mask and trigger rule may see the shape.
bool Visible(const PhysicsShape& s, uint32_t layerMask, bool hitTriggers) {
    if (!s.inWorld()) return false;
    if (s.isTrigger() && !hitTriggers) return false;
    // Layer n is bit n of the mask: with mask 10 (binary 1010) layer 3 is seen and layer 2 is not.
    return (layerMask >> s.layer()) & 1u;
}

// A broadphase proxy worth testing: a standalone shape that is visible, or a
// body with at least one visible solid shape.
bool ProxyVisible(const btBroadphaseProxy* proxy, uint32_t layerMask, bool hitTriggers) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == bullet::kShapeTag) return Visible(*static_cast<PhysicsShape*>(o->getUserPointer()), layerMask, hitTriggers);
    if (o->getUserIndex() == bullet::kBodyTag) {
        auto* body = static_cast<PhysicsBody*>(o->getUserPointer());
        // A coarse test on the union of layers that FlushBody gathered. The single shapes are
        // checked again with Visible when a hit comes in.
        return (body->layerBits() & layerMask) != 0;
    }
    return false;
}

// Keeps the nearest acceptable hit of a ray. The ends, mask and trigger rule must be set before
// rayTest, and shape stays null when nothing was hit.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    uint32_t mask;
    bool triggers;
    PhysicsShape* shape = nullptr;
    btVector3 normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyVisible(proxy, mask, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound Bullet puts the child index in this field, for a mesh the triangle.
        // ShapeOf reads it for compounds alone, so a triangle number does no harm.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        PhysicsShape* s = PhysicsScene::ShapeOf(r.m_collisionObject, child);
        // Returning the current fraction unchanged leaves the ray as long as it was, so shapes
        // behind a rejected one can still be hit.
        if (!s || !Visible(*s, mask, triggers)) return m_closestHitFraction;
        // A ray that starts inside a collider does not hit that collider.
        btTransform t = r.m_collisionObject->getWorldTransform();
        const btCollisionShape* geometry = s->btShape();
        // The inside test needs the child's own place in the world, which is the body's transform
        // times the child's.
        if (r.m_collisionObject->getUserIndex() == bullet::kBodyTag && r.m_collisionObject->getCollisionShape()->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(r.m_collisionObject->getCollisionShape());
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                if (compound->getChildShape(i) == geometry) t = t * compound->getChildTransform(i);
        }
        // A negative signed distance means the start point lies inside. The test works on convex
        // geometry, so concave shapes skip it and keep their hit.
        btGjkEpaSolver2::sResults res;
        if (geometry->isConvex() &&
            btGjkEpaSolver2::SignedDistance(from, 0.0f, static_cast<const btConvexShape*>(geometry), t, res) < 0.0f)
            return m_closestHitFraction;

        // The smaller fraction shortens the ray for the rest of the query, so later hits have to
        // be nearer.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        shape = s;
        normal = normalInWorld ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Gathers the shapes a probe overlaps. A set is used because one shape can report several contact
// points.
struct SphereContacts : btCollisionWorld::ContactResultCallback {
    uint32_t mask;
    bool triggers;
    std::set<PhysicsShape*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyVisible(proxy, mask, triggers); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart; those do not count as
        // overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can be on either side, so both are looked at. Its sphere has no user pointer
        // and drops out at the null check.
        for (const btCollisionObjectWrapper* w : {w0, w1}) {
            auto* s = static_cast<PhysicsShape*>(w->getCollisionShape()->getUserPointer());
            if (s && Visible(*s, mask, triggers)) found.insert(s);
        }
        return 0;
    }
};

}  // namespace

bool PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RaycastResult& hit) {
    hit = RaycastResult{};
    float len = glm::length(direction);
    // The comparisons are written negated so that NaN fails them too.
    if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    // Pending moves and rebuilds must reach Bullet first, or the ray would test old places.
    Flush();
    // Bullet works on a segment; "infinite" becomes far enough for any level.
    float distance = std::min(maxDistance, 1.0e5f);
    Vector3 dir = direction / len;
    ClosestRay cb;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * distance);
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    _world->rayTest(cb.from, cb.to, cb);
    if (!cb.shape) return false;
    hit.shape = cb.shape;
    // The fraction counts along the shortened segment, not maxDistance. Direction (0, 0, 2) with
    // maxDistance 10 gives dir (0, 0, 1) and a segment of 10; a fraction of 0.25 is then a
    // distance of 2.5.
    hit.distance = cb.m_closestHitFraction * distance;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(FromBt(cb.normal));
    return true;
}

std::vector<PhysicsShape*> PhysicsScene::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                       bool hitTriggers) {
    std::vector<PhysicsShape*> out;
    // A negative, NaN or infinite radius finds nothing. Zero is allowed and becomes a tiny sphere
    // below, so it works as a point test.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return out;
    Flush();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe lives on the stack and is not added to the world; contactTest takes it as an
    // argument.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(center, Quaternion(1, 0, 0, 0)));
    SphereContacts cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    _world->contactTest(&probe, cb);
    out.assign(cb.found.begin(), cb.found.end());
    // The set is ordered by address, which can differ between runs. Sorting by id gives callers a
    // repeatable order.
    std::sort(out.begin(), out.end(), [](PhysicsShape* a, PhysicsShape* b) { return a->id() < b->id(); });
    return out;
}

}  // namespace engine
