/*
 * Connects a collider component to its physics shape, _raw, and passes on changes of trigger flag,
 * material, layer, shape and parent. Setters store the value first and touch the shape only if it
 * exists, so they can be called while there is none. Enabling uses PhysicsWorld::Get, while the
 * teardown paths use Find and do nothing when no world is left.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::Describe(TypeInfo<Collider>& t) {
    t.Property<bool>("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
        .Property<Ref<PhysicMaterial>>("material", &Collider::sharedMaterial, &Collider::SetSharedMaterial);
}

Collider::~Collider() {
    if (_raw)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->Destroy(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    if (_raw && _registered) {
        PhysicsWorld& w = PhysicsWorld::Get();
        w.scene().SetTrigger(*_raw, trigger);
    } else if (_raw) {
        _raw->scene().SetTrigger(*_raw, trigger);
    }
}

void Collider::SetSharedMaterial(Ref<PhysicMaterial> material) {
    _material = material;
    // Clearing the material puts the default values back on the shape.
    if (_raw) _raw->SetMaterial(_material ? _material->data() : PhysicsMaterialData{});
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the cached body is the answer even when it is null; otherwise the
    // hierarchy is searched.
    if (_registered) return _body;
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    // Without a shape the result is a zero-size box at the transform's position.
    if (!_raw) return Bounds(transform().position(), Vector3(0.0f));
    _raw->scene().Flush();
    Vector3 lo, hi;
    _raw->GetWorldBounds(lo, hi);
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

void Collider::ShapeChanged() {
    if (_raw) _raw->SetDesc(Shape());
}

void Collider::OnEnable() { PhysicsWorld::Get().Enable(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Disable(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Destroy(*this);
}

void Collider::OnLayerChanged() {
    if (_raw) _raw->SetLayer(gameObject().layer());
}

void Collider::OnTransformParentChanged() {
    if (PhysicsWorld* w = PhysicsWorld::Find(); w && _registered) w->Reattach(*this);
}

}  // namespace engine

ENGINE_COMPONENT(engine::Collider)
