#pragma once
#include "engine/scene/TypeRegistry.h"
#include "framework/settings/SettingsBase.h"

#include <string>
#include <vector>

namespace Brackwell::Settings {

// The framework's level data: how long to wait before the first scene, the
// tutorial scene (played as level 1) and the scenes played from level 2 on.
// The shop's continuity manager reads it too: there the first entry of
// `levels` is the shop scene. content/Settings/Settings_Level.json.
class LevelSettings : public Core::SettingsBase {
public:
    static constexpr const char* kResourcePath = "Settings/Settings_Level";

    float delayFromLoadingScene = 1.5f;  // seconds
    std::string tutorial;                // a scene name
    std::vector<std::string> levels;     // scene names, in order

    float DelayFromLoadingScene() const { return delayFromLoadingScene; }
    const std::string& TutorialLevel() const { return tutorial; }
    const std::vector<std::string>& Levels() const { return levels; }

    // Names a scene that is not in the catalogue, so the mistake is found when
    // the asset loads rather than when the player reaches that level.
    void OnLoaded() override;

    static void Describe(engine::TypeInfo<LevelSettings>& type);
};

}  // namespace Brackwell::Settings
