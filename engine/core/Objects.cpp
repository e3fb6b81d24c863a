/*
 * Lookups walk the scene hierarchies afresh on every call and keep no index. Collect lists a
 * parent before its children, AllActiveObjects runs it over the roots in search order, and the
 * name and tag searches filter that list.
 */
#include "engine/core/Objects.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void DontDestroyOnLoad(GameObject& go) {
    if (go.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + go.name + "' has a parent");
        return;
    }
    Scene& persistent = World::Current().sceneList().persistentScene();
    // A repeated call ends here, before any root list is touched.
    if (go.scene() == &persistent) return;
    if (go.scene()) go.scene()->RemoveRoot(&go);
    persistent.AddRoot(&go);
    World::Current().MoveToScene(go, &persistent);
}

namespace {
void Collect(GameObject& go, bool includeInactive, std::vector<GameObject*>& out) {
    // An inactive object ends the descent, since nothing below it can be active in the hierarchy.
    if (!includeInactive && !go.activeInHierarchy()) return;
    out.push_back(&go);
    for (Transform* c : go.transform().children()) Collect(c->gameObject(), includeInactive, out);
}
}  // namespace

std::vector<GameObject*> AllActiveObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (Scene* s : World::Current().sceneList().SearchOrder())
        for (GameObject* root : s->roots())
            if (!root->isDestroyPending() || includeInactive) Collect(*root, includeInactive, out);
    return out;
}

GameObject* FindGameObject(const std::string& name) {
    // When several objects share the name, the earliest in search order wins.
    for (GameObject* go : AllActiveObjects())
        if (go->name == name) return go;
    return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : AllActiveObjects())
        if (go->tag == tag) out.push_back(go);
    return out;
}

}  // namespace engine
