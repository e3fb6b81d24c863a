#include "engine/core/Objects.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    World& w = World::Current();
    GameObject& copy = Cloner::Clone(original, w.RunningScene(), parent, true);
    copy.name = original.name + "(Clone)";
    if (worldPositionStays && parent) {
        copy.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    }
    SceneLoader::Wake({&copy});
    return copy;
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    World& w = World::Current();
    GameObject& copy = Cloner::Clone(original, w.RunningScene(), parent, true);
    copy.name = original.name + "(Clone)";
    copy.transform().SetPositionAndRotation(position, rotation);
    SceneLoader::Wake({&copy});
    return copy;
}

void DontDestroyOnLoad(GameObject& go) {
    if (go.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + go.name + "' has a parent");
        return;
    }
    Scene& persistent = World::Current().scenes().persistentScene();
    if (go.scene() == &persistent) return;
    if (go.scene()) go.scene()->RemoveRoot(&go);
    persistent.AddRoot(&go);
    World::Current().MoveToScene(go, &persistent);
}

namespace {
void Collect(GameObject& go, bool includeInactive, std::vector<GameObject*>& out) {
    if (!includeInactive && !go.activeInHierarchy()) return;
    out.push_back(&go);
    for (Transform* c : go.transform().children()) Collect(c->gameObject(), includeInactive, out);
}
}  // namespace

std::vector<GameObject*> AllActiveObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (Scene* s : World::Current().scenes().SearchOrder())
        for (GameObject* root : s->roots())
            if (!root->isDestroyPending() || includeInactive) Collect(*root, includeInactive, out);
    return out;
}

GameObject* FindGameObject(const std::string& name) {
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
