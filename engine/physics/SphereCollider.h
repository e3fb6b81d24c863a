/*
 * Declares a collider that holds a local centre and a radius and hands them to the Collider base
 * as a ShapeDesc.
 */
#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// A sphere; its radius scales with the largest axis of the transform.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& c);
    float radius() const { return _radius; }
    void SetRadius(float r);

    // Both properties use the setters, so a value written through the registry also triggers
    // ShapeChanged.
    static void Describe(TypeInfo<SphereCollider>& t) {
        t.Base<Collider>()
            .Property<Vector3>("center", &SphereCollider::center, &SphereCollider::SetCenter)
            .Property<float>("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    }

protected:
    // Built anew from the fields on each call; nothing is cached here.
    ShapeDesc Shape() const override;

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace engine
