/*
 * Reads project.json on first use and answers from one Settings object shared by the whole
 * process. Loaded fills in the defaults and then lets Parse lay the file over them, so an unusable
 * entry is passed over and the rest still counts. Forget clears the loaded flag, and the next read
 * does the work again. Within Parse, layer names come before the collision pairs, which refer to
 * layers by name.
 */
#include "engine/scene/ProjectSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <bitset>
#include <charconv>

namespace engine {
namespace {

struct Settings {
    bool loaded = false;
    nlohmann::json data = nlohmann::json::object();
    std::vector<std::string> scenes;
    std::array<std::string, 32> layers;
    // Kept symmetric: writes set both [a][b] and [b][a], so a lookup may name the two layers in
    // either order.
    std::array<std::bitset<32>, 32> collide;
    std::vector<std::string> tags;
};

Settings& S() {
    static Settings s;
    return s;
}

// The Settings object outlives Forget, and Parse appends to scenes and tags; without this reset a
// reload would list them twice.
void Defaults(Settings& s) {
    s.layers = {};
    s.layers[0] = "Default";
    s.layers[1] = "TransparentFX";
    s.layers[2] = "Ignore Raycast";
    s.layers[4] = "Water";
    s.layers[5] = "UI";
    for (auto& row : s.collide) row.set();
    s.scenes.clear();
    s.tags = {"Untagged", "MainCamera", "Player"};
}

void Parse(Settings& s) {
    const std::string file = "project.json";
    auto text = Resources::ReadText(file);
    if (!text) {
        Log::Error(fmt::format("{} is missing from the content folder {}; using defaults", file,
                               Resources::ContentRoot()));
        return;
    }
    std::string error;
    auto parsed = ParseJson(*text, error);
    if (!parsed) {
        Log::Error(fmt::format("{}: {}; using defaults", file, error));
        s.data = nlohmann::json::object();
        return;
    }
    s.data = std::move(*parsed);
    auto warn = [&](const std::string& at, const std::string& msg) {
        Log::Warning(fmt::format("{} at {}: {}", file, at, msg));
    };
    auto& d = s.data;
    // contains is false on a value that is not an object, so a file holding just a list, for
    // example, leaves the defaults in place.
    if (d.contains("productName") && d["productName"].is_string())
        Application::SetProductName(d["productName"].get<std::string>());
    if (d.contains("scenes")) {
        if (!d["scenes"].is_array()) warn("/scenes", "expected a list of scene names");
        else
            for (size_t i = 0; i < d["scenes"].size(); ++i) {
                auto& n = d["scenes"][i];
                if (n.is_string()) s.scenes.push_back(n.get<std::string>());
                else warn(fmt::format("/scenes/{}", i), "expected a scene name");
            }
    }
    if (d.contains("layers")) {
        auto& l = d["layers"];
        if (!l.is_object()) warn("/layers", "expected an object of layer numbers to names");
        else
            for (auto it = l.begin(); it != l.end(); ++it) {
                // The whole key must be the number: "8x" or " 9" is a typo, not layer 8 or 9.
                const std::string& key = it.key();
                int index = -1;
                // "12" is read to its end and gives 12. "40" is read whole too, but fails the
                // range test below. "08" also means layer 8; keys come in sorted order, so "8" is
                // visited after it and wins.
                auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
                if (error != std::errc() || end != key.data() + key.size()) index = -1;
                if (index < 0 || index > 31 || !it->is_string()) {
                    warn("/layers/" + it.key(), "expected a layer number 0..31 naming a string");
                    continue;
                }
                // This may replace a built-in name: key "4" renames "Water", and the collision
                // pairs below must then use the new name.
                s.layers[index] = it->get<std::string>();
            }
    }
    // The file's tags follow the built-in ones rather than replacing them.
    if (d.contains("tags") && d["tags"].is_array())
        for (auto& t : d["tags"])
            if (t.is_string()) s.tags.push_back(t.get<std::string>());
    if (d.contains("ignoreCollisions")) {
        auto& ic = d["ignoreCollisions"];
        for (size_t i = 0; ic.is_array() && i < ic.size(); ++i) {
            auto& pair = ic[i];
            int a = -1, b = -1;
            if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
                a = ProjectSettings::LayerIndex(pair[0].get<std::string>());
                b = ProjectSettings::LayerIndex(pair[1].get<std::string>());
            }
            // An unknown name and a malformed pair both arrive here as -1. With the default names,
            // ["Water", "UI"] gives a = 4 and b = 5, which clears [4][5] and [5][4].
            if (a < 0 || b < 0) {
                warn(fmt::format("/ignoreCollisions/{}", i), "expected two known layer names");
                continue;
            }
            s.collide[a][b] = s.collide[b][a] = false;
        }
    }
}

Settings& Loaded() {
    auto& s = S();
    if (!s.loaded) {
        // Set before Parse, which calls LayerIndex: with the flag still false, that call would
        // enter Loaded again and recurse without end.
        s.loaded = true;
        Defaults(s);
        Parse(s);
    }
    return s;
}

}  // namespace

void ProjectSettings::Load() { Loaded(); }

void ProjectSettings::Reload() {
    Forget();
    Loaded();
}

// Only the raw JSON goes at once. The lists, names and collision table keep their old contents
// until the next load rewrites them in place.
void ProjectSettings::Forget() {
    S().loaded = false;
    S().data = nlohmann::json::object();
}

const std::vector<std::string>& ProjectSettings::scenes() { return Loaded().scenes; }

bool ProjectSettings::HasScene(const std::string& name) { return SceneIndex(name) >= 0; }

int ProjectSettings::SceneIndex(const std::string& name) {
    auto& sc = Loaded().scenes;
    for (size_t i = 0; i < sc.size(); ++i)
        if (sc[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& ProjectSettings::LayerName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer > 31) return empty;
    return S().loaded ? S().layers[layer] : Loaded().layers[layer];
}

int ProjectSettings::LayerIndex(const std::string& name) {
    auto& s = S().loaded ? S() : Loaded();
    // Unnamed layers hold "", so an empty name would otherwise match the first of them, layer 3
    // under the defaults.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (s.layers[i] == name) return i;
    return -1;
}

bool ProjectSettings::LayersCollide(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return Loaded().collide[a][b];
}

void ProjectSettings::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Loading comes first; otherwise the first read after this call would overwrite the change
    // with the defaults and the file's pairs.
    auto& s = Loaded();
    s.collide[a][b] = s.collide[b][a] = collide;
}

const std::vector<std::string>& ProjectSettings::tags() { return Loaded().tags; }

std::optional<DataValue> ProjectSettings::Section(const std::string& key) {
    auto& s = Loaded();
    auto it = s.data.find(key);
    if (it == s.data.end()) return std::nullopt;
    // Built on a pointer into the stored JSON, which Forget and Reload replace, so a section must
    // not be used after either.
    return DataValue(&*it, "/" + key);
}

}  // namespace engine

ENGINE_RUN_STATE(&engine::ProjectSettings::Forget)
