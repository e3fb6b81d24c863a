#pragma once
#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Scenes by catalogue name, loaded and unloaded over frames.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Refused (error, a failed operation, nothing changes) for a name that is
    // not in the catalogue.
    AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    // Loads now (tools and tests): the scene is active when this returns.
    Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    Scene* GetActiveScene() const { return _active; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    int sceneCount() const;                 // loaded regular scenes
    Scene* GetSceneAt(int index) const;     // in load order
    // Loaded scenes in search order: regular scenes by load order, then the
    // persistent one.
    std::vector<Scene*> SearchOrder() const;
    Scene& persistentScene() { return *_persistent; }
    Scene& prototypeScene() { return *_prototypes; }
    // An empty scene made in code (the world's first scene, tests).
    Scene& CreateScene(const std::string& name);

    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // Frame step 2.
    void Advance();

private:
    struct Pending;
    static AsyncOperationPtr NewOp(const std::string& sceneName, bool failed);
    void Activate(Pending& p);
    void Unload(Scene* scene);

    std::vector<std::unique_ptr<Scene>> _scenes;  // regular, in load order
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _prototypes;
    Scene* _active = nullptr;
    std::vector<std::unique_ptr<Pending>> _pending;
    int _nextHandle = 1;
};

}  // namespace engine
