/*
 * Keeps a scene's root objects in order and finds objects among them by path; the list holds plain
 * pointers and frees nothing.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

GameObject* Scene::FindInRoots(const std::vector<GameObject*>& roots, const std::string& path) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name != first) continue;
        if (slash == std::string::npos) return root;
        // A matching root that lacks the rest of the path does not end the search: a later root of
        // the same name is still tried.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::AddRoot(GameObject* go, int index) {
    // The default -1 appends, as does an index past the end.
    if (index < 0 || index > static_cast<int>(_roots.size())) _roots.push_back(go);
    else _roots.insert(_roots.begin() + index, go);
}

void Scene::RemoveRoot(GameObject* go) { _roots.erase(std::remove(_roots.begin(), _roots.end(), go), _roots.end()); }

int Scene::RootIndex(const GameObject* go) const {
    auto it = std::find(_roots.begin(), _roots.end(), go);
    return it == _roots.end() ? -1 : static_cast<int>(it - _roots.begin());
}

}  // namespace engine
