/*
 * Ties the level data's three fields to their names in the asset and, once loaded, passes each
 * scene name through SceneAttribute::Check. The result is not used: a bad name costs a warning and
 * the loaded values stay.
 */
#include "framework/settings/LevelSettings.h"

#include "engine/scene/FieldTraits.h"
#include "framework/settings/SceneAttribute.h"

#include <fmt/format.h>

namespace Brackwell::Settings {

using Utilities::Attributes::SceneAttribute;

void LevelSettings::Describe(engine::TypeInfo<LevelSettings>& type) {
    type.Base<Core::SettingsBase>()
        .Field("delayFromLoadingScene", &LevelSettings::delayFromLoadingScene)
        .Field("tutorial", &LevelSettings::tutorial)
        .Field("levels", &LevelSettings::levels);
}

void LevelSettings::OnLoaded() {
    std::string owner = path().empty() ? std::string("LevelSettings") : path();
    SceneAttribute::Check(owner, "tutorial", tutorial);
    // The index goes into the field name, so a bad second entry is reported as levels[1].
    for (size_t i = 0; i < levels.size(); ++i) SceneAttribute::Check(owner, fmt::format("levels[{}]", i), levels[i]);
}

}  // namespace Brackwell::Settings

ENGINE_ASSET(Brackwell::Settings::LevelSettings)
