#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace tools {

// A scene file as the level builder wrote it, kept in its own key order, so
// that writing it back changes only what a tool changed.
class SceneDocument {
public:
    using Json = nlohmann::ordered_json;

    // Reads and parses the file; nothing, with `error` set, when it cannot.
    static std::optional<SceneDocument> Read(const std::filesystem::path& file, std::string& error);

    // The entry of the object at `path` ("Root/Child"), as the engine finds
    // it: by names, the first of equal names. None when the path leads into
    // a template instance, where the file does not hold the object itself.
    Json* FindObject(const std::string& path);
    // The first component entry of that type on an object entry.
    static Json* FindComponent(Json& object, const std::string& type);

    // An object made by a tool, written as the file's own objects are: a
    // template instance when it came from one, else a plain object; each
    // with its local pose where it differs from the default, and its
    // children. `templateOf` names the template of an object, or nothing.
    template <class TemplateOf>
    static Json WriteObject(const engine::GameObject& go, TemplateOf&& templateOf);

    // Writes the document to a new file beside `file`, then puts it in
    // place with a rename: a failure at any point leaves the old file whole.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    Json& json() { return _json; }

private:
    // The local pose; only what differs from the default unless `whole`.
    static Json Pose(const engine::GameObject& go, bool whole);
    Json _json;
};

}  // namespace tools

#include "engine/core/GameObject.h"

template <class TemplateOf>
tools::SceneDocument::Json tools::SceneDocument::WriteObject(const engine::GameObject& go, TemplateOf&& templateOf) {
    Json entry = Json::object();
    std::optional<std::string> from = templateOf(go);
    if (from) entry["template"] = *from;
    entry["name"] = go.name;
    if (!go.activeSelf()) entry["active"] = false;
    // A template brings a pose of its own: a copy's is written whole.
    Json pose = Pose(go, from.has_value());
    if (!pose.empty()) entry["transform"] = std::move(pose);
    // A template instance brings its own children with it.
    if (!from && go.transform().childCount() > 0) {
        Json children = Json::array();
        for (const engine::Transform* child : go.transform().children())
            children.push_back(WriteObject(child->gameObject(), templateOf));
        entry["children"] = std::move(children);
    }
    return entry;
}
