#pragma once
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "engine/core/WorldSystem.h"
#include "engine/scene/AsyncOperation.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

class World;

// Scenes by catalogue name, loaded and unloaded over frames: a system of the
// world (World::GetSystem<SceneManager>()), over the world's SceneList.
class SceneManager : public WorldSystem {
public:
    SceneManager();
    ~SceneManager() override;

    // Refused (error, a failed operation, nothing changes) for a name that is
    // not in the catalogue.
    AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    // Loads now (tools and tests): the scene is active when this returns.
    Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    Scene* GetActiveScene() const { return _list.GetActiveScene(); }
    bool SetActiveScene(Scene* scene) { return _list.SetActiveScene(scene); }
    Scene* GetSceneByName(const std::string& name) const { return _list.GetSceneByName(name); }
    int sceneCount() const { return _list.sceneCount(); }              // loaded regular scenes
    Scene* GetSceneAt(int index) const { return _list.GetSceneAt(index); }  // in load order
    // Loaded scenes in search order: regular scenes by load order, then the
    // persistent one.
    std::vector<Scene*> SearchOrder() const { return _list.SearchOrder(); }
    Scene& persistentScene() { return _list.persistentScene(); }
    Scene& prototypeScene() { return _list.prototypeScene(); }
    // An empty scene made in code (tests).
    Scene& CreateScene(const std::string& name) { return _list.CreateScene(name); }

    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // Frame step 2.
    void OnSceneOperations() override { Advance(); }
    void Advance();

private:
    struct Pending;
    static AsyncOperationPtr NewOp(const std::string& sceneName, bool failed);
    void Activate(Pending& p);
    void Unload(Scene* scene);

    World& _world;
    SceneList& _list;
    std::vector<std::unique_ptr<Pending>> _pending;
};

}  // namespace engine
