#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// A named object in a scene: a transform, components and children.
class GameObject : public Object {
public:
    // Creates an active object in the running scene (or under `parent`).
    static GameObject& Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    bool CompareTag(const std::string& t) const { return tag == t; }

    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }
    bool isDestroyPending() const { return _destroyPending; }

    // Adds a component; its requirements are added first. On an active object
    // its wake-up and enable run before this returns. Adding a Transform
    // subclass replaces the object's transform.
    template <class T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(AddComponentOfType(typeid(T), [] { return std::unique_ptr<Component>(new T()); }));
    }
    // By registered type name; nullptr (with an error) when unknown.
    Component* AddComponent(const std::string& typeName);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Calls the operation registered under `name` on every component of this
    // object that has one. Returns whether any had it.
    bool SendMessage(const std::string& name);

private:
    friend class World;
    friend class Transform;
    friend class SceneLoader;
    friend class Cloner;
    GameObject(std::string name);

    Component& AddComponentOfType(const std::type_info& type, std::unique_ptr<Component> (*make)());
    Component& AttachComponent(std::unique_ptr<Component> component, bool runLifecycle);

    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    // Set while a scene file or template is being built, and forever on the
    // prototypes of templates: nothing below it wakes up.
    bool _dormant = false;
    bool _destroyPending = false;
};

// ---- component lookups ----

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

namespace detail {
template <class T>
void CollectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
    if (!includeInactive && !go.activeInHierarchy()) return;
    for (auto& c : go.components())
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    for (Transform* child : go.transform().children()) {
        CollectInChildren(child->gameObject(), includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    detail::CollectInChildren(*this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    detail::CollectInChildren(*this, includeInactive, out, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool i) const { return _gameObject->GetComponentInChildren<T>(i); }
template <class T> T* Component::GetComponentInParent(bool i) const { return _gameObject->GetComponentInParent<T>(i); }
template <class T> std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool i) const {
    return _gameObject->GetComponentsInChildren<T>(i);
}

}  // namespace engine
