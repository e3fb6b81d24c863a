#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// A capsule along one local axis (0 x, 1 y, 2 z); `height` is end to end and
// never less than the diameter. Radius and height may change at run time.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& c);
    float radius() const { return _radius; }
    void SetRadius(float r);
    float height() const { return _height; }
    void SetHeight(float h);
    int direction() const { return _direction; }
    void SetDirection(int axis);

    static void Describe(TypeInfo<CapsuleCollider>& t) {
        t.Base<Collider>()
            .Property<Vector3>("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
            .Property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
            .Property<float>("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
            .Property<int>("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
    }

protected:
    ShapeDesc Shape() const override;

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
