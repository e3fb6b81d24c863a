#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistry.h"

#include <vector>

namespace engine {

class PhysicMaterial;
class PhysicsWorld;
class Rigidbody;

// Base of every collider. Its scale is the transform's lossy scale (zero is
// clamped to a tiny size). Disabling, deactivating or destroying it, or
// switching its trigger flag, sends the exits of its pairs.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    Ref<PhysicMaterial> sharedMaterial() const { return _material; }
    void SetSharedMaterial(Ref<PhysicMaterial> material);
    // The body that carries this collider (on this object or an ancestor).
    Rigidbody* attachedRigidbody() const;
    // World bounds as of the last physics step or query.
    Bounds bounds() const;

    static void Describe(TypeInfo<Collider>& t);

protected:
    Collider() = default;
    // The shape in the collider's own space, before scale.
    virtual ShapeDesc Shape() const = 0;
    // Called by subclasses when a field of the shape changed.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayerChanged() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool _isTrigger = false;
    Ref<PhysicMaterial> _material;
    PhysicsShape* _raw = nullptr;
    Rigidbody* _body = nullptr;      // the component whose raw body carries the shape
    uint32_t _seenVersion = 0;
    bool _registered = false;
    // Behaviours that hear this collider's callbacks.
    std::vector<Ref<Behaviour>> _listeners;
    uint64_t _listenersStamp = 0;  // component counts the list was made from
};

}  // namespace engine
