#include "engine/scene/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/DataValue.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

struct SceneManager::Pending {
    AsyncOperationPtr op;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    Scene* target = nullptr;  // unloads
    bool parsed = false;
    nlohmann::json data;
};

SceneManager::SceneManager()
    : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Persistent)),
      _prototypes(std::make_unique<Scene>("Templates", -2, Scene::Kind::Prototypes)) {
    _persistent->SetLoaded(true);
    _prototypes->SetLoaded(true);
    _active = &CreateScene("Untitled");
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name, _nextHandle++, Scene::Kind::Regular));
    _scenes.back()->SetLoaded(true);
    return *_scenes.back();
}

AsyncOperationPtr SceneManager::NewOp(const std::string& sceneName, bool failed) {
    auto op = std::make_shared<AsyncOperation>();
    op->_self = op;
    op->_sceneName = sceneName;
    if (failed) {
        op->_failed = true;
        op->_done = true;
    }
    return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (name.empty() || !ProjectSettings::HasScene(name)) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not in the scene catalogue "
                               "(content/project.json)",
                               name));
        return NewOp(name, true);
    }
    auto op = NewOp(name, false);
    auto p = std::make_unique<Pending>();
    p->op = op;
    p->name = name;
    p->mode = mode;
    _pending.push_back(std::move(p));
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* s = GetSceneByName(name);
    if (!s) {
        Log::Warning(fmt::format("Scene '{}' is not loaded and cannot be unloaded", name));
        return NewOp(name, true);
    }
    return UnloadSceneAsync(s);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || scene->kind() != Scene::Kind::Regular) return NewOp(scene ? scene->name() : "", true);
    auto op = NewOp(scene->name(), false);
    auto p = std::make_unique<Pending>();
    p->op = op;
    p->name = scene->name();
    p->unload = true;
    p->target = scene;
    _pending.push_back(std::move(p));
    return op;
}

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    auto op = LoadSceneAsync(name, mode);
    if (op->isDone()) return nullptr;
    // Run this request (and anything queued before it) to completion.
    while (!op->isDone()) Advance();
    return op->failed() ? nullptr : GetSceneByName(name);
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || scene->kind() != Scene::Kind::Regular || !scene->isLoaded()) return false;
    _active = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->name() == name && s->isLoaded()) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() const { return static_cast<int>(_scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return _scenes[index].get();
}

std::vector<Scene*> SceneManager::SearchOrder() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    out.push_back(_persistent.get());
    return out;
}

void SceneManager::Advance() {
    if (_pending.empty()) return;
    Pending& p = *_pending.front();
    if (p.unload) {
        Unload(p.target);
    } else if (!p.parsed) {
        p.parsed = true;
        std::string file = "scenes/" + p.name + ".json";
        auto text = Resources::ReadText(file);
        bool ok = text.has_value();
        if (!ok) Log::Error(fmt::format("Scene '{}': {} is missing", p.name, file));
        else {
            try {
                p.data = nlohmann::json::parse(*text);
            } catch (const nlohmann::json::parse_error& e) {
                Log::Error(fmt::format("{}: {}; the scene is not loaded", file, e.what()));
                ok = false;
            }
        }
        if (!ok) {
            p.op->_failed = true;
            p.op->_done = true;
            p.op->completed.Raise(*p.op);
            _pending.erase(_pending.begin());
            return;
        }
        p.op->_progress = 0.9f;
        return;  // activation is checked from the next frame on
    } else if (p.op->allowSceneActivation) {
        Activate(p);
    } else {
        return;
    }
    AsyncOperationPtr op = p.op;
    bool wasLoad = !p.unload;
    LoadSceneMode mode = p.mode;
    std::string name = p.name;
    _pending.erase(_pending.begin());
    op->_progress = 1.0f;
    op->_done = true;
    op->completed.Raise(*op);
    if (wasLoad) sceneLoaded.Raise(GetSceneByName(name), mode);
}

void SceneManager::Activate(Pending& p) {
    World& world = World::Current();
    if (p.mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        for (auto& s : _scenes) old.push_back(s.get());
        for (Scene* s : old) Unload(s);
    }
    _scenes.push_back(std::make_unique<Scene>(p.name, _nextHandle++, Scene::Kind::Regular));
    Scene* scene = _scenes.back().get();
    std::string file = "scenes/" + p.name + ".json";
    LoadContext ctx(file);
    DataValue root(&p.data, "");
    std::vector<GameObject*> roots;
    if (!root.IsObject()) {
        ctx.Warn(root, "a scene file is an object with \"objects\"");
    } else {
        for (const std::string& key : root.Keys())
            if (key != "objects") ctx.Warn(*root.Find(key), "unknown scene key \"" + key + "\"");
        if (auto objects = root.Find("objects")) {
            world.PushRunningScene(scene);
            roots = SceneLoader::BuildRoots(*objects, scene, ctx);
            world.PopRunningScene();
        }
    }
    scene->SetLoaded(true);
    if (p.mode == LoadSceneMode::Single || !_active) _active = scene;
    world.PushRunningScene(scene);
    SceneLoader::Wake(roots);
    world.PopRunningScene();
}

void SceneManager::Unload(Scene* scene) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [scene](auto& s) { return s.get() == scene; });
    if (it == _scenes.end()) return;
    World::Current().DestroyAllIn(scene);
    scene->SetLoaded(false);
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    if (_active == scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
    sceneUnloaded.Raise(scene);
}

}  // namespace engine
