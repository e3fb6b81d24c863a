#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

// Destroys at the end of this frame (or after `seconds` of game time).
inline void Destroy(Object* object, float seconds = 0.0f) {
    if (object) World::Current().Destroy(object, seconds);
}
inline void Destroy(Object& object, float seconds = 0.0f) { Destroy(&object, seconds); }
// Now; for tools and tests. Game code uses Destroy.
inline void DestroyImmediate(Object* object) {
    if (object) World::Current().DestroyImmediate(object);
}

void DontDestroyOnLoad(GameObject& go);

// Active objects of every loaded scene in load order then hierarchy order
// (the persistent scene included).
std::vector<GameObject*> AllActiveObjects(bool includeInactive = false);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : AllActiveObjects(includeInactive))
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllActiveObjects(includeInactive))
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
}

// The first active object with this name, or nullptr.
GameObject* FindGameObject(const std::string& name);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

}  // namespace engine
