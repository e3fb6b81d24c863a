#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Copies an object (a scene object or a template's prototype) with its
// children and designer fields. References inside the copied hierarchy point
// at the copies. The copy wakes up before this returns if it is active.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T& Instantiate(const T& component, Transform* parent = nullptr) {
    GameObject& copy = Instantiate(component.gameObject(), parent);
    return *copy.GetComponent<T>();
}
template <class T>
T& Instantiate(const T& component, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    GameObject& copy = Instantiate(component.gameObject(), position, rotation, parent);
    return *copy.GetComponent<T>();
}

}  // namespace engine
