#pragma once
// Conversions between our maths types and Bullet's. Internal to the physics
// module: game code never sees a Bullet type.
#include "engine/core/Math.h"

#include <btBulletDynamicsCommon.h>

// Debian ships a float and a double build of Bullet; mixing the headers of one
// with the libraries of the other links and then crashes.
static_assert(sizeof(btScalar) == 4, "engine physics expects the single precision Bullet build");

namespace engine::bullet {

// What a collision object's user index says its user pointer is.
inline constexpr int kShapeTag = 1;  // a PhysicsShape standing alone
inline constexpr int kBodyTag = 2;   // a PhysicsBody

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace engine::bullet
