#pragma once
#include "engine/physics/PhysicsTypes.h"

#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsScene;

// One collider in Bullet. Standing alone (a static collider, or any trigger)
// it is a collision object of its own; attached to a body and solid, it is a
// child of that body's compound shape. Setters only record the change: the
// scene applies it before the next step or query.
class PhysicsShape {
public:
    ~PhysicsShape();
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    uint64_t id() const { return _id; }
    PhysicsScene& scene() const { return *_scene; }
    // The component this collider stands for (the scene never reads it).
    void* owner = nullptr;
    // Whether anyone hears this shape's collisions: pairs where neither side
    // listens skip their contacts and stay events (enters and exits still go).
    bool listening = true;

    const ShapeDesc& desc() const { return _desc; }
    void SetDesc(const ShapeDesc& desc);
    // The transform's lossy scale; each axis is clamped away from zero.
    Vector3 scale() const { return _scale; }
    void SetScale(const Vector3& scale);
    // Pose of the collider's transform: in world space when standing alone, in
    // the body's object space when attached to a body.
    void SetPose(const Vector3& position, const Quaternion& rotation);
    Vector3 posePosition() const { return _position; }
    Quaternion poseRotation() const { return _rotation; }

    bool isTrigger() const { return _isTrigger; }
    int layer() const { return _layer; }
    void SetLayer(int layer);
    const PhysicsMaterialData& material() const { return _material; }
    void SetMaterial(const PhysicsMaterialData& material) { _material = material; }

    PhysicsBody* body() const { return _body; }
    bool inWorld() const { return _inWorld; }
    // Whether a query or event sees this shape as having a rigid body.
    bool hasBody() const { return _body != nullptr; }

    // World pose of the shape's centre, as Bullet sees it after the last flush.
    Vector3 worldCenter() const;
    // Bounds in world space (after the last flush).
    void GetWorldBounds(Vector3& min, Vector3& max) const;
    btCollisionShape* btShape() const { return _btShape.get(); }

private:
    friend class PhysicsScene;
    friend class PhysicsBody;
    PhysicsShape(PhysicsScene& scene, uint64_t id);

    void MarkDirty(bool rebuild);
    void Rebuild();                // makes _btShape from desc and scale
    bool standsAlone() const { return _body == nullptr || _isTrigger; }
    // Offset of the shape's centre inside the pose (centre times scale).
    Vector3 scaledCenter() const;
    float Volume() const;

    PhysicsScene* _scene;
    uint64_t _id;
    ShapeDesc _desc;
    Vector3 _scale{1.0f};
    Vector3 _position{0.0f};
    Quaternion _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _isTrigger = false;
    int _layer = 0;
    PhysicsMaterialData _material;
    PhysicsBody* _body = nullptr;
    bool _inWorld = false;
    bool _dirty = false;
    bool _needsRebuild = true;

    std::unique_ptr<btCollisionShape> _btShape;
    std::shared_ptr<void> _meshData;  // triangles a mesh shape reads from
    std::unique_ptr<btCollisionObject> _object;  // when standing alone
};

}  // namespace engine
