/*
 * Runs scene loads and unloads one at a time from a queue. The request methods only add a Pending
 * entry and return its operation; Advance works on the front entry, reading and parsing a load's
 * file in one call and activating it in a later one, while an unload takes a single call. A load
 * whose activation is held back therefore keeps everything behind it waiting.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/DataValue.h"
#include "engine/scene/JsonText.h"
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

SceneManager::SceneManager() : _world(World::Current()), _list(_world.sceneList()) {}

// Defined here because Pending is incomplete in the header, and deleting the queue's entries needs
// the full type.
SceneManager::~SceneManager() = default;

// A refused operation is already done when the caller gets it, and its completed event is not
// raised.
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
        // The name may come from the command line: quoted, escaped and cut.
        Log::Error(fmt::format("Scene {} couldn't be loaded because it is not in the scene catalogue "
                               "(content/project.json)",
                               Log::Quote(name)));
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

// The name is looked up now, not when the request runs, so a scene whose load is still queued is
// not found.
AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* s = GetSceneByName(name);
    if (!s) {
        Log::Warning(fmt::format("Scene {} is not loaded and cannot be unloaded", Log::Quote(name)));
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

// With nothing else queued, a good load takes two Advance calls, one to parse and one to activate.
Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    auto op = LoadSceneAsync(name, mode);
    if (op->isDone()) return nullptr;
    // Run this request (and anything queued before it) to completion.
    while (!op->isDone()) Advance();
    return op->failed() ? nullptr : GetSceneByName(name);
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
            std::string error;
            if (auto data = ParseJson(*text, error)) {
                p.data = std::move(*data);
            } else {
                Log::Error(fmt::format("{}: {}; the scene is not loaded", file, error));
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
    // Erasing destroys p, so what is needed later is copied first. The entry leaves the queue
    // before the events are raised, so a handler that queues or advances does not meet the
    // finished request again.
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
    World& world = _world;
    if (p.mode == LoadSceneMode::Single) {
        // Unload removes scenes from the list, so the second loop runs over a copy of the
        // pointers.
        std::vector<Scene*> old;
        for (auto& s : _list.regularScenes()) old.push_back(s.get());
        for (Scene* s : old) Unload(s);
    }
    Scene* scene = &_list.CreateScene(p.name, false);
    std::string file = "scenes/" + p.name + ".json";
    LoadContext ctx(file);
    // Refers to the data inside p, which Advance keeps in the queue until activation is over.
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
    // The scene is marked loaded, and made active if it should be, before Wake, so code run on
    // waking already sees it that way. An additive load becomes active only when no scene is.
    scene->SetLoaded(true);
    if (p.mode == LoadSceneMode::Single || !_list.GetActiveScene()) _list.SetActiveScene(scene);
    world.PushRunningScene(scene);
    SceneLoader::Wake(roots);
    world.PopRunningScene();
}

void SceneManager::Unload(Scene* scene) {
    const auto& regular = _list.regularScenes();
    // Compares addresses without following the pointer: a queued unload's scene may be gone
    // already, for instance after an earlier single load.
    if (std::none_of(regular.begin(), regular.end(), [scene](auto& s) { return s.get() == scene; })) return;
    _world.DestroyAllIn(scene);
    scene->SetLoaded(false);
    // Held until the handlers have run; the scene is deleted when this function returns, so they
    // must not keep the pointer.
    std::unique_ptr<Scene> owned = _list.Remove(scene);
    sceneUnloaded.Raise(scene);
}

}  // namespace engine
