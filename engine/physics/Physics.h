#pragma once
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"

#include <limits>
#include <vector>

namespace engine {

// Queries and settings of the current world's physics.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t AllLayers = 0xffffffffu;
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Whether queries with UseGlobal see triggers; off, so triggers are only
    // hit when a query asks for them.
    static bool queriesHitTriggers;

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    // The closest collider along the ray. A ray that starts inside a collider
    // does not hit that collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider whose shape overlaps the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Layer collision matrix of this run (starts from the project settings).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // Pushes transform moves to the physics world before a query.
    static void SyncTransforms();
};

}  // namespace engine
