/*
 * Gathers the messages of one file's reading and holds back work that needs the file's objects to
 * exist. ResolveLater queues a path with a callback, and ResolveAll looks each path up, hands the
 * object to its callback and then runs the deferred functions. SetRoots has to come before
 * ResolveAll, since lookups use the roots held at that moment.
 */
#include "engine/scene/LoadContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/DataValue.h"

#include <fmt/format.h>

namespace engine {

void LoadContext::Warn(const DataValue& at, const std::string& message) { Warn(at.path(), message); }

void LoadContext::Warn(const std::string& path, const std::string& message) {
    // Kept in a quiet context too, where nothing is logged.
    if (++_warnings == 1) _firstWarning = fmt::format("{}: {}", path.empty() ? "/" : path, message);
    if (!_quiet) Log::Warning(fmt::format("{} at {}: {}", _file, path.empty() ? "/" : path, message));
}

void LoadContext::Refuse(const DataValue& at, const std::string& message) {
    std::string path = at.path().empty() ? "/" : at.path();
    _refusals.push_back(fmt::format("{}: {}", path, message));
    if (!_quiet) Log::Warning(fmt::format("{} at {}: {}", _file, path, message));
}

void LoadContext::SetRoots(std::vector<GameObject*> roots, bool relativeToRoot) {
    _roots = std::move(roots);
    _relative = relativeToRoot;
}

void LoadContext::ResolveLater(std::string path, std::string at, std::function<void(GameObject*)> apply) {
    _pending.push_back({std::move(path), std::move(at), std::move(apply)});
}

GameObject* LoadContext::FindPath(const std::string& path) const {
    if (_relative) {
        if (_roots.empty()) return nullptr;
        GameObject* root = _roots.front();
        if (path.empty() || path == ".") return root;
        Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    return Scene::FindInRoots(_roots, path);
}

void LoadContext::ResolveAll() {
    // The list is moved out first, so a callback that queues another reference cannot disturb this
    // loop; the new entry waits for the next ResolveAll.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& p : pending) {
        GameObject* go = FindPath(p.path);
        if (!go) {
            Warn(p.at, "no object at \"" + p.path + "\"; the reference stays empty");
            continue;
        }
        p.apply(go);
    }
    auto deferred = std::move(_deferred);
    _deferred.clear();
    for (auto& fn : deferred) fn();
}

}  // namespace engine
