#pragma once
#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The scenes a world's objects live in: the regular ones in load order, the
// persistent one no load replaces, the one templates' prototypes sleep in,
// and which regular scene is active. Loading them from the catalogue is the
// scene layer's SceneManager; the world only needs to know where objects go.
class SceneList {
public:
    SceneList();
    ~SceneList();
    SceneList(const SceneList&) = delete;
    SceneList& operator=(const SceneList&) = delete;

    Scene* GetActiveScene() const { return _active; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    int sceneCount() const { return static_cast<int>(_scenes.size()); }
    Scene* GetSceneAt(int index) const;  // in load order
    // Regular scenes by load order, then the persistent one.
    std::vector<Scene*> SearchOrder() const;
    Scene& persistentScene() { return *_persistent; }
    Scene& prototypeScene() { return *_prototypes; }

    // A new regular scene at the end of the load order; a scene being built
    // from a file is added unloaded and marked loaded once it is whole.
    Scene& CreateScene(const std::string& name, bool loaded = true);
    // Takes a regular scene out of the list (the caller keeps it alive for
    // as long as it still names it). The first remaining scene becomes
    // active if this one was.
    std::unique_ptr<Scene> Remove(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& regularScenes() const { return _scenes; }

private:
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _prototypes;
    Scene* _active = nullptr;
    int _nextHandle = 1;
};

}  // namespace engine
