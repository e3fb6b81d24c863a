#pragma once
#include "engine/scene/DataValue.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// content/project.json: product name, layers, tags, the layer collision
// matrix, the scene catalogue, and sections other modules read.
class ProjectSettings {
public:
    // Loads (once) from the content folder; a missing or broken file leaves
    // defaults with an error naming it.
    static void Load();
    static void Reload();
    // The next read loads the file again. Every new world does this
    // (RunState): layer collisions set by one game do not reach the next.
    static void Forget();

    static const std::vector<std::string>& scenes();
    static bool HasScene(const std::string& name);
    static int SceneIndex(const std::string& name);  // -1 when absent

    static const std::string& LayerName(int layer);  // "" when unnamed
    static int LayerIndex(const std::string& name);  // -1 when unknown
    static bool LayersCollide(int a, int b);
    static void SetLayerCollision(int a, int b, bool collide);
    static const std::vector<std::string>& tags();

    // Another module's section, e.g. "soundGroups".
    static std::optional<DataValue> Section(const std::string& key);
};

}  // namespace engine
