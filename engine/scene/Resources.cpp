/*
 * Turns content-relative names into assets and template prototypes, and caches them so that a
 * repeated request gets the same object. LoadAsset goes by extension: a registered loader for
 * other file types, or a JSON record whose "type" names what to create. LoadTemplate builds an
 * object tree in the current world's prototype scene. Loaders must be registered before an asset
 * of their type is requested. A failed load returns null and is not cached, so a later call tries
 * again.
 */
#include "engine/scene/Resources.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/World.h"
#include "engine/scene/DataValue.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace engine {
namespace {

struct State {
    std::string root;
    std::map<std::string, Resources::Loader> loaders;
    // Owns the assets; callers of LoadAsset get plain pointers into it.
    std::map<std::string, std::unique_ptr<Asset>> assets;
    std::map<std::string, Ref<GameObject>> templates;
    // Names whose objects are being built right now, used to stop a template that contains itself.
    std::set<std::string> templatesLoading;
};

State& S() {
    static State s;
    return s;
}

// The result keeps its dot: "ui/box.png" gives ".png". A dot in a folder name does not count, so
// "icons.v2/box" gives "".
std::string Extension(const std::string& path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot);
}

std::string BaseName(const std::string& path) {
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Asset pointers handed out earlier dangle after this. The loaders and the content root stay.
void ForgetAssets() {
    S().assets.clear();
    S().templates.clear();
}

}  // namespace

// The key must include the dot, as Extension returns it; registering the same one again replaces
// the loader.
void Resources::RegisterLoader(const std::string& extension, Loader loader) {
    S().loaders[extension] = std::move(loader);
}

const std::string& Resources::ContentRoot() {
    auto& s = S();
    // Looked up only while no root is set, so later changes to the variable have no effect. A
    // variable that is set but empty counts as absent.
    if (s.root.empty()) {
        const char* env = std::getenv("CARGOSHOP_CONTENT");
        s.root = env && *env ? env : CARGOSHOP_CONTENT_DIR;
    }
    return s.root;
}

void Resources::SetContentRoot(const std::string& root) {
    // Setting the same root again keeps the caches, and with them the asset pointers in use.
    if (root == ContentRoot()) return;
    S().root = root;
    ForgetAssets();
    ProjectSettings::Forget();
}

// "ui/box.json" passes, while "/ui", "ui//box" and "ui/../box" give nothing. A zero byte is
// refused because it would cut the name short when the file is opened.
std::optional<std::string> Resources::ContentPath(const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos ||
        relative.find('\0') != std::string::npos)
        return std::nullopt;
    std::stringstream ss(relative);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == ".." || part == "." || part.empty()) return std::nullopt;
    return ContentRoot() + "/" + relative;
}

std::optional<std::string> Resources::ReadText(const std::string& relative) {
    auto path = ContentPath(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

void Resources::WarnWrongType(const std::string& path, const std::string& type) {
    Log::Warning(fmt::format("Resources: \"{}\" is a {}, not the type asked for", path, type));
}

// quiet silences a missing file, a missing loader and a loader that fails; JSON that does not
// parse and a bad "type" are still logged.
Asset* Resources::LoadAsset(const std::string& path, bool quiet) {
    auto& s = S();
    if (auto it = s.assets.find(path); it != s.assets.end()) return it->second.get();

    std::string ext = Extension(path);
    if (!ext.empty() && ext != ".json") {
        auto loader = s.loaders.find(ext);
        auto file = ContentPath(path);
        if (loader == s.loaders.end() || !file) {
            if (!quiet) Log::Warning(fmt::format("Resources: no loader for \"{}\"", path));
            return nullptr;
        }
        std::unique_ptr<Asset> asset = loader->second(*file, path);
        if (!asset) {
            if (!quiet) Log::Warning(fmt::format("Resources: could not load \"{}\"", path));
            return nullptr;
        }
        asset->name = BaseName(path);
        asset->_path = path;
        Asset* raw = asset.get();
        // Cached before OnLoaded, so a request for the same path from there finds this object
        // instead of loading a second one.
        s.assets[path] = std::move(asset);
        raw->OnLoaded();
        return raw;
    }

    // "ships/tug" reads ships/tug.json.
    std::string file = ext.empty() ? path + ".json" : path;
    auto text = ReadText(file);
    if (!text) {
        if (!quiet) Log::Warning(fmt::format("Resources: no asset at \"{}\"", path));
        return nullptr;
    }
    std::string error;
    auto parsed = ParseJson(*text, error);
    if (!parsed) {
        Log::Error(fmt::format("{}: {}", file, error));
        return nullptr;
    }
    nlohmann::json data = std::move(*parsed);
    DataValue root(&data, "");
    LoadContext ctx(file);
    auto type = root.Find("type");
    auto typeName = type ? type->AsString() : std::nullopt;
    const TypeRecord* record = typeName ? TypeRegistry::Find(*typeName) : nullptr;
    // A "type" that is absent, not a string, unknown, not an asset or impossible to create ends
    // here.
    if (!record || record->kind != TypeRecord::Kind::Asset || !record->create) {
        ctx.Warn(type ? *type : root, "the \"type\" must name a registered asset type");
        return nullptr;
    }
    std::unique_ptr<Object> made = record->create();
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset) return nullptr;
    // Ownership leaves made only after the cast has succeeded; on failure made still deletes the
    // object.
    made.release();
    asset->name = BaseName(path);
    asset->_path = path;
    // Cached before its fields are read so that assets naming each other
    // resolve to the same objects.
    s.assets[path] = std::unique_ptr<Asset>(asset);
    ReadRecordFields(*record, record->cast(asset), asset, root, ctx);
    // Runs before OnLoaded, so that OnLoaded sees the fields after their queued work is done.
    ctx.ResolveAll();
    asset->OnLoaded();
    return asset;
}

GameObject* Resources::LoadTemplate(const std::string& name) {
    auto& s = S();
    // An entry counts only while its Ref still holds an object; otherwise the template is built
    // again and the entry replaced.
    if (auto it = s.templates.find(name); it != s.templates.end() && it->second) return it->second.get();
    std::string file = "templates/" + name + ".json";
    auto text = ReadText(file);
    if (!text) {
        Log::Warning(fmt::format("Resources: no template \"{}\" ({})", name, file));
        return nullptr;
    }
    // The cache is filled only after the build, so a nested request for the same name gets this
    // far and is stopped. This also catches a longer loop, where A holds B and B holds A.
    if (s.templatesLoading.count(name)) {
        Log::Error(fmt::format("{}: the template contains itself", file));
        return nullptr;
    }
    std::string error;
    auto parsed = ParseJson(*text, error);
    if (!parsed) {
        Log::Error(fmt::format("{}: {}", file, error));
        return nullptr;
    }
    nlohmann::json data = std::move(*parsed);
    s.templatesLoading.insert(name);
    World& world = World::Current();
    LoadContext ctx(file);
    DataValue root(&data, "");
    GameObject* proto = SceneLoader::BuildObject(root, &world.GetSystem<SceneManager>().prototypeScene(), nullptr, true, ctx);
    s.templatesLoading.erase(name);
    if (!proto) return nullptr;
    // Paths are looked up only now that the whole tree stands, so a reference may name an object
    // that comes later in the file.
    ctx.SetRoots({proto}, true);
    ctx.ResolveAll();
    s.templates[name] = Ref<GameObject>(proto);
    return proto;
}

}  // namespace engine

// Prototypes live in a scene of the world that was current when they were loaded, so they cannot
// serve another world.
ENGINE_RUN_STATE(engine::ForgetAssets)
