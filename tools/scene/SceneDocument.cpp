/*
 * Reads a scene file into ordered JSON, finds objects and components in it and writes it back
 * whole. Read checks the outer shape once, which lets FindObject go straight to the list of
 * objects. The pointers the finders return lead into the document itself, so a tool edits through
 * them and then calls Save. Save replaces the file by renaming a finished temporary over it.
 */
#include "tools/scene/SceneDocument.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/scene/JsonText.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace tools {

namespace {

// The shortest text that reads back as the same float, as a number.
double Number(float v) { return std::stod(engine::FormatFloat(v)); }

SceneDocument::Json Numbers(std::initializer_list<float> values) {
    SceneDocument::Json list = SceneDocument::Json::array();
    // Number goes through text, so 0.1f is written as 0.1; widened straight to double it would
    // come out as 0.10000000149011612.
    for (float v : values) list.push_back(Number(v));
    return list;
}

// Walks one level of names among a list of object entries.
SceneDocument::Json* Named(SceneDocument::Json& list, const std::string& name) {
    if (!list.is_array()) return nullptr;
    for (SceneDocument::Json& entry : list) {
        // Entries that are not objects or have no text for a name are passed over, not treated as
        // errors.
        if (!entry.is_object()) continue;
        auto n = entry.find("name");
        if (n != entry.end() && n->is_string() && n->get<std::string>() == name) return &entry;
    }
    return nullptr;
}

}  // namespace

std::optional<SceneDocument> SceneDocument::Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto parsed = engine::ParseOrderedJson(text.str(), why);
    if (!parsed) {
        error = file.string() + ": " + why;
        return std::nullopt;
    }
    // FindObject relies on this check: it takes "objects" without testing for it.
    if (!parsed->is_object() || !parsed->contains("objects") || !(*parsed)["objects"].is_array()) {
        error = file.string() + ": a scene file is an object with a list of \"objects\"";
        return std::nullopt;
    }
    SceneDocument doc;
    doc._json = std::move(*parsed);
    return doc;
}

// Takes one name a round: "Scenery/Rocks" looks up "Scenery" among the roots, moves `start` to 8
// and looks up "Rocks" among its children. An empty path or a trailing slash looks for an object
// with an empty name. Adding or removing entries in a list on the way can leave the returned
// pointer dangling.
SceneDocument::Json* SceneDocument::FindObject(const std::string& path) {
    Json* list = &_json["objects"];
    Json* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Tested only when another name follows, so a template instance itself can still be found
        // as the last name.
        if (found && found->contains("template")) return nullptr;  // its children come from the template
        found = Named(*list, name);
        if (!found) return nullptr;
        if (slash == std::string::npos) return found;
        auto children = found->find("children");
        if (children == found->end()) return nullptr;
        list = &*children;
        start = slash + 1;
    }
    return nullptr;
}

// An object without a list of components gives null, the same as one whose list lacks the type.
SceneDocument::Json* SceneDocument::FindComponent(Json& object, const std::string& type) {
    auto list = object.find("components");
    if (list == object.end() || !list->is_array()) return nullptr;
    for (Json& c : *list) {
        if (!c.is_object()) continue;
        auto t = c.find("type");
        if (t != c.end() && t->is_string() && t->get<std::string>() == type) return &c;
    }
    return nullptr;
}

SceneDocument::Json SceneDocument::Pose(const engine::GameObject& go, bool whole) {
    const engine::Transform& t = go.transform();
    Json pose = Json::object();
    engine::Vector3 p = t.localPosition();
    if (whole || p != engine::Vector3(0.0f)) pose["position"] = Numbers({p.x, p.y, p.z});
    // The constructor takes w first, so (1, 0, 0, 0) is no rotation; the file names each part.
    engine::Quaternion q = t.localRotation();
    // Written whole rather than as angles, so it reads back exactly.
    if (whole || q != engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f))
        pose["rotation"] = Json{{"x", Number(q.x)}, {"y", Number(q.y)}, {"z", Number(q.z)}, {"w", Number(q.w)}};
    engine::Vector3 s = t.localScale();
    if (whole || s != engine::Vector3(1.0f)) pose["scale"] = Numbers({s.x, s.y, s.z});
    return pose;
}

bool SceneDocument::Save(const std::filesystem::path& file, std::string& error) const {
    // The scene files are written with one space of indent.
    std::string text = _json.dump(1) + "\n";
    // In the same folder, so the rename stays within one file system and can swap the file in one
    // step.
    std::string pattern = file.string() + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = file.string() + ": cannot write beside it: " + std::strerror(errno);
        return false;
    }
    std::string temporary(name.data());
    size_t written = 0;
    // write() may take only part of the text or be interrupted by a signal, so it goes on from
    // where it stopped. A result of 0 ends the loop, which could otherwise spin for ever.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The data is forced to disk before the rename, so the scene's name is not moved onto contents
    // that are still unwritten.
    bool ok = written == text.size() && ::fsync(fd) == 0;
    // Kept now because close() may change errno.
    int saved = errno;
    // close() stands first so that the descriptor is closed even when writing has failed.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) {
        // mkstemp makes a file only its owner can open; the scene must be readable by others
        // (0644) once it takes the old one's place.
        std::filesystem::permissions(temporary,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                     ec);
        std::filesystem::rename(temporary, file, ec);
        if (!ec) return true;
        error = file.string() + ": cannot be replaced: " + ec.message();
    } else {
        error = file.string() + ": writing failed: " + std::strerror(saved);
    }
    // Reached when writing or renaming failed. `error` is already set, so `ec` can be reused and
    // the result of the removal ignored.
    std::filesystem::remove(temporary, ec);
    return false;
}

}  // namespace tools
