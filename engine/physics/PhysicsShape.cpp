/*
 * Turns a collider's description, scale and pose into Bullet geometry. The setters store values
 * and queue the shape with its scene, and Rebuild later makes the geometry from them. Pose changes
 * are queued without asking for a rebuild, so a plain move keeps the built shape. Replaced
 * geometry goes to the scene's retired lists instead of being freed, because Bullet objects may
 * still point at it. World centre and bounds come from the shape's own collision object if it has
 * one, otherwise from the stored poses.
 */
#include "engine/physics/PhysicsShape.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Keeps the sign, so a mirrored axis stays mirrored: -0.00001 becomes -0.0001, while 0 becomes
// +0.0001. NaN and infinity give 1.
float ClampScale(float s) {
    if (!std::isfinite(s)) return 1.0f;
    if (std::fabs(s) < kMinColliderScale) return s < 0.0f ? -kMinColliderScale : kMinColliderScale;
    return s;
}

float PositiveOr(float v, float fallback) { return std::isfinite(v) && v > 0.0f ? v : fallback; }

}  // namespace

float CombineMaterialValue(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb) {
    // Works because the enumerators are declared in rising precedence; reordering them changes the
    // outcome. Values 0.2 (Average) and 0.8 (Multiply) use Multiply and give 0.16.
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

PhysicsShape::PhysicsShape(PhysicsScene& scene, uint64_t id) : _scene(&scene), _id(id) {}

PhysicsShape::~PhysicsShape() = default;

void PhysicsShape::MarkDirty(bool rebuild) {
    // The flag is only raised here, so a later pose change cannot cancel a rebuild that is still
    // waiting; Rebuild clears it.
    if (rebuild) _needsRebuild = true;
    _scene->MarkDirty(*this);
}

void PhysicsShape::SetDesc(const ShapeDesc& desc) {
    _desc = desc;
    MarkDirty(true);
}

void PhysicsShape::SetScale(const Vector3& scale) {
    Vector3 clamped{ClampScale(scale.x), ClampScale(scale.y), ClampScale(scale.z)};
    // Compared after clamping, so a tween moving between 0 and 0.00005 asks for no further
    // rebuilds.
    if (clamped == _scale) return;
    _scale = clamped;
    MarkDirty(true);
}

void PhysicsShape::SetPose(const Vector3& position, const Quaternion& rotation) {
    if (position == _position && rotation == _rotation) return;
    _position = position;
    _rotation = glm::normalize(rotation);
    MarkDirty(false);
}

void PhysicsShape::SetLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == _layer) return;
    _layer = layer;
    // The broadphase decides pairs once; a new layer needs new pairs.
    MarkDirty(true);
}

// Uses the signed scale, unlike the sizes in Rebuild: a centre at x = 1 under scale -2 lands at x
// = -2.
Vector3 PhysicsShape::scaledCenter() const { return _desc.center * _scale; }

// Boxes and spheres use their formulas; the other kinds use the bounding box of the built shape,
// so their result is an upper estimate. Without a built shape, the product of the scales stands
// in.
float PhysicsShape::Volume() const {
    Vector3 s = glm::abs(_scale);
    switch (_desc.kind) {
        case ShapeKind::Box: return std::fabs(_desc.size.x * _desc.size.y * _desc.size.z) * s.x * s.y * s.z;
        case ShapeKind::Sphere: {
            float r = std::fabs(_desc.radius) * std::max({s.x, s.y, s.z});
            return 4.18879f * r * r * r;
        }
        case ShapeKind::Capsule:
        case ShapeKind::Mesh:
        case ShapeKind::Convex: {
            if (!_btShape) return s.x * s.y * s.z;
            btVector3 a, b;
            _btShape->getAabb(btTransform::getIdentity(), a, b);
            btVector3 d = b - a;
            return std::max(d.x() * d.y() * d.z(), 1e-9f);
        }
    }
    return 1.0f;
}

// Replaces _btShape but leaves _object alone, so an existing collision object still points at the
// old geometry when this returns.
void PhysicsShape::Rebuild() {
    _needsRebuild = false;
    Vector3 s = glm::abs(_scale);
    std::unique_ptr<btCollisionShape> made;
    switch (_desc.kind) {
        case ShapeKind::Box: {
            Vector3 half = glm::abs(_desc.size) * s * 0.5f;
            // Flat boxes get a little thickness: size (1, 2, 0) at scale 2 gives half extents (1,
            // 2, 0), and z is raised to 0.00005.
            half = glm::max(half, Vector3(kMinColliderScale * 0.5f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside a box; it must stay below the
            // smallest half extent or the box turns inside out.
            box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.2f));
            made = std::move(box);
            break;
        }
        case ShapeKind::Sphere: {
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
            // becomes 1.5.
            float r = PositiveOr(std::fabs(_desc.radius) * std::max({s.x, s.y, s.z}), kMinColliderScale);
            made = std::make_unique<btSphereShape>(std::max(r, kMinColliderScale));
            break;
        }
        case ShapeKind::Capsule: {
            int axis = std::clamp(_desc.direction, 0, 2);
            float axisScale = s[axis];
            float sideScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::max(std::fabs(_desc.radius) * sideScale, kMinColliderScale);
            // Bullet wants the length between the cap centres. Radius 0.5 and height 2 leave a
            // cylinder of 1; height 0.5 is raised to 1, leaving 0, which is a sphere.
            float total = std::max(std::fabs(_desc.height) * axisScale, 2.0f * r);
            float cylinder = total - 2.0f * r;
            if (axis == 0) made = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 2) made = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else made = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
        case ShapeKind::Mesh: {
            // Concave geometry only stands still: on a body it becomes its hull.
            auto mesh = std::make_shared<btTriangleMesh>();
            const auto& pts = _desc.points;
            const auto& tri = _desc.triangles;
            // One or two indices left over at the end are ignored, and a triangle with a bad index
            // or a non-finite corner is skipped on its own.
            for (size_t i = 0; i + 2 < tri.size(); i += 3) {
                int a = tri[i], b = tri[i + 1], c = tri[i + 2];
                int n = static_cast<int>(pts.size());
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
                auto finite = [](const Vector3& v) { return std::isfinite(v.x + v.y + v.z); };
                if (!finite(pts[a]) || !finite(pts[b]) || !finite(pts[c])) continue;
                mesh->addTriangle(ToBt(pts[a] * s), ToBt(pts[b] * s), ToBt(pts[c] * s), true);
            }
            // A mesh without one usable triangle also falls through to the hull.
            if (!_body && mesh->getNumTriangles() > 0) {
                made = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                // The old shape may still be read until the flush ends.
                if (_meshData) _scene->_retiredMeshes.push_back(std::move(_meshData));
                // The Bullet shape reads these triangles in place without owning them, so they
                // must live as long as it does.
                _meshData = mesh;
                break;
            }
            [[fallthrough]];
        }
        case ShapeKind::Convex: {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& p : _desc.points)
                if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) hull->addPoint(ToBt(p), false);
            // Keeps the hull from being empty when no finite point was given.
            if (hull->getNumPoints() == 0) hull->addPoint(btVector3(0, 0, 0), false);
            hull->setLocalScaling(ToBt(s));
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(0.01f);
            made = std::move(hull);
            break;
        }
    }
    made->setUserPointer(this);
    if (_btShape) {
        _btShape->setUserPointer(nullptr);
        _scene->_retiredShapes.push_back(std::move(_btShape));
    }
    _btShape = std::move(made);
}

Vector3 PhysicsShape::worldCenter() const {
    if (_object) return FromBt(_object->getWorldTransform().getOrigin());
    if (_body) {
        // Offset inside the pose first, then the body's pose: with no rotations, pose (1, 0, 0),
        // scaled centre (0, 2, 0) and body (10, 0, 0) give (11, 2, 0).
        Vector3 local = _position + _rotation * scaledCenter();
        return _body->position() + _body->rotation() * local;
    }
    return _position + _rotation * scaledCenter();
}

void PhysicsShape::GetWorldBounds(Vector3& min, Vector3& max) const {
    // Before the first build the bounds are a single point, the centre.
    min = max = worldCenter();
    if (!_btShape) return;
    btTransform t;
    if (_object) {
        t = _object->getWorldTransform();
    } else if (_body) {
        Quaternion r = _body->rotation() * _rotation;
        t = ToBt(worldCenter(), r);
    } else {
        t = ToBt(worldCenter(), _rotation);
    }
    btVector3 a, b;
    _btShape->getAabb(t, a, b);
    min = FromBt(a);
    max = FromBt(b);
}

}  // namespace engine
