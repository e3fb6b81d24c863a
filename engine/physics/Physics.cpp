/*
 * Static front of the current PhysicsWorld: queries go to its scene, and the shapes found are
 * mapped back to their colliders through the shape's owner pointer. Trigger handling is settled
 * per call, and layer changes go to both the project settings and the running world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ProjectSettings.h"

namespace engine {

bool Physics::queriesHitTriggers = false;

namespace {

// UseGlobal is resolved when the query runs, so a change of the global flag affects the next
// query.
bool HitsTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error(std::string("Physics.") + what + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::Get().scene().gravity; }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().scene().gravity = g; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Reset first, so a miss never leaves the caller with an earlier hit.
    hit = RaycastHit{};
    RaycastResult r;
    if (!PhysicsWorld::Get().scene().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), r))
        return false;
    // `owner` is a void pointer; the cast holds only if a Collider pointer was stored there.
    auto* c = static_cast<Collider*>(r.shape->owner);
    // A closest shape without an owner counts as a miss; no search for a farther one follows.
    if (!c) return false;
    hit.point = r.point;
    hit.normal = r.normal;
    hit.distance = r.distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = &c->transform();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    for (PhysicsShape* s : PhysicsWorld::Get().scene().OverlapSphere(center, radius, layerMask, HitsTriggers(triggers)))
        if (auto* c = static_cast<Collider*>(s->owner)) out.push_back(c);
    return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Both layers are checked before anything is written, so a bad one changes neither matrix.
    if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
    ProjectSettings::SetLayerCollision(a, b, !ignore);
    PhysicsWorld::Get().SetLayersCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // An invalid layer reads as not ignored, without an error in the log.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !PhysicsWorld::Get().scene().LayersCollide(a, b);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace engine
