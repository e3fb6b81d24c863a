#pragma once
// Plain data shared by the Bullet-facing layer and the components above it.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class PhysicsShape;
class PhysicsBody;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// How two materials' values meet; when the two sides differ the higher rule
// wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct PhysicsMaterialData {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

float CombineMaterialValue(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb);

enum class ShapeKind { Box, Sphere, Capsule, Convex, Mesh };

// A collider's own geometry in its local space, before the transform's scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};          // box
    float radius = 0.5f;         // sphere, capsule
    float height = 2.0f;         // capsule, end to end
    int direction = 1;           // capsule axis: 0 x, 1 y, 2 z
    std::vector<Vector3> points; // convex hull, triangle mesh
    std::vector<int> triangles;  // triangle mesh: three point indices each
};

// Rotation and position freezes of a body, as bits.
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

struct ContactPointData {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};   // points away from the other collider, into this one's side
    float separation = 0.0f;
};

enum class PhysicsEventType { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay, CollisionExit, TriggerStay };

// One change of a pair, seen from `a`; `b` sees the impulse and normals negated.
struct PhysicsEvent {
    PhysicsEventType type = PhysicsEventType::TriggerEnter;
    PhysicsShape* a = nullptr;
    PhysicsShape* b = nullptr;
    Vector3 impulse{0.0f};                 // total impulse applied to a's side this step
    const ContactPointData* contacts = nullptr;  // valid during the callback only
    int contactCount = 0;
};

struct RaycastResult {
    PhysicsShape* shape = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

// Smallest scale a collider takes, so that zero scale (a pop-in tween) still
// gives Bullet a valid shape.
inline constexpr float kMinColliderScale = 1e-4f;
// Contacts closer than this count as touching for collision callbacks (Bullet
// keeps manifold points a little before they touch).
inline constexpr float kContactOffset = 0.01f;

}  // namespace engine
