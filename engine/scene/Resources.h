#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Asset.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class GameObject;

// Assets by content path, loaded once and kept for one game: every new world
// starts with none cached (RunState). Paths are relative to content/ and may
// not leave it.
class Resources {
public:
    // A loader makes an asset from a file of one extension (".png").
    using Loader = std::function<std::unique_ptr<Asset>(const std::string& filePath, const std::string& contentPath)>;
    static void RegisterLoader(const std::string& extension, Loader loader);

    // "Settings/Settings_Developer" (a JSON settings asset, ".json" implied)
    // or "sprites/coin.png". Empty (and a warning, unless quiet) when absent
    // or of another type.
    template <class T>
    static Ref<T> Load(const std::string& path, bool quiet = false) {
        Asset* a = LoadAsset(path, quiet);
        T* t = dynamic_cast<T*>(a);
        if (a && !t && !quiet) WarnWrongType(path, a->TypeName());
        return Ref<T>(t);
    }
    static Asset* LoadAsset(const std::string& path, bool quiet = false);
    // A template's prototype: content/templates/NAME.json, built once and
    // never awake. Instantiate copies it.
    static GameObject* LoadTemplate(const std::string& name);

    // The content folder (CARGOSHOP_CONTENT, then the build's default).
    static const std::string& ContentRoot();
    // Another content folder: what was read from the last one (assets,
    // templates, the project settings) is forgotten.
    static void SetContentRoot(const std::string& root);
    // A file inside content/, or nullopt when the relative path is absolute,
    // climbs with "..", or is otherwise unsafe.
    static std::optional<std::string> ContentPath(const std::string& relative);
    static std::optional<std::string> ReadText(const std::string& relative);

private:
    static void WarnWrongType(const std::string& path, const std::string& type);
};

}  // namespace engine
