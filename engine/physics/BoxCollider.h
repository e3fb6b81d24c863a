/*
 * Declares a box-shaped collider whose centre and size change only through setters, so an existing
 * physics shape is updated with them.
 */
#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// An axis-aligned box in the collider's own space.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& c);
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& s);

    static void Describe(TypeInfo<BoxCollider>& t) {
        // Registered as properties, not raw fields, so values written through the type info also
        // pass through the setters.
        t.Base<Collider>()
            .Property<Vector3>("center", &BoxCollider::center, &BoxCollider::SetCenter)
            .Property<Vector3>("size", &BoxCollider::size, &BoxCollider::SetSize);
    }

protected:
    ShapeDesc Shape() const override;

private:
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

}  // namespace engine
