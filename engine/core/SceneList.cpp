/*
 * Owns a world's scenes and tracks which regular one is active. The persistent and prototype
 * scenes are held apart from the regular list, so lookups by name or index do not return them, and
 * their handles -1 and -2 cannot meet the regular ones, which count up from 1.
 */
#include "engine/core/SceneList.h"

#include <algorithm>

namespace engine {

SceneList::SceneList()
    : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Persistent)),
      _prototypes(std::make_unique<Scene>("Templates", -2, Scene::Kind::Prototypes)) {
    _persistent->SetLoaded(true);
    _prototypes->SetLoaded(true);
    _active = &CreateScene("Untitled");
}

SceneList::~SceneList() = default;

Scene& SceneList::CreateScene(const std::string& name, bool loaded) {
    _scenes.push_back(std::make_unique<Scene>(name, _nextHandle++, Scene::Kind::Regular));
    _scenes.back()->SetLoaded(loaded);
    return *_scenes.back();
}

std::unique_ptr<Scene> SceneList::Remove(Scene* scene) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [scene](auto& s) { return s.get() == scene; });
    if (it == _scenes.end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise destroy the scene along with its
    // slot.
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    // With no regular scene left, the active scene is null.
    if (_active == scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
    return owned;
}

bool SceneList::SetActiveScene(Scene* scene) {
    // Only a loaded regular scene can be active; a refused call leaves the old one in place.
    if (!scene || scene->kind() != Scene::Kind::Regular || !scene->isLoaded()) return false;
    _active = scene;
    return true;
}

Scene* SceneList::GetSceneByName(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->name() == name && s->isLoaded()) return s.get();
    return nullptr;
}

Scene* SceneList::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return _scenes[index].get();
}

std::vector<Scene*> SceneList::SearchOrder() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    out.push_back(_persistent.get());
    return out;
}

}  // namespace engine
