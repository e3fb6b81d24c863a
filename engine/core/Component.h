#pragma once
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class World;
struct TypeRecord;

// Something attached to a GameObject. The lifecycle hooks run as the World
// says (wake-up once when first active, enable/disable with activation,
// destruction at the end of the frame).
class Component : public Object {
public:
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }

    // True once the destruction of this component or its object was asked for.
    bool isDestroyPending() const { return _destroyPending; }
    bool hasAwoken() const { return _awoken; }
    // Enable has run and disable has not run since.
    bool isEnabledState() const { return _enabledState; }

    // The component's own enabled flag; plain components are always enabled.
    virtual bool enabledFlag() const { return true; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object's layer changed.
    virtual void OnLayerChanged() {}
    // Called on every component of an object whose transform or an ancestor
    // changed parent.
    virtual void OnTransformParentChanged() {}

private:
    friend class GameObject;
    friend class World;
    friend class Callbacks;
    friend class Transform;
    GameObject* _gameObject = nullptr;
    bool _awoken = false;
    bool _enabledState = false;
    bool _destroyPending = false;
};

}  // namespace engine
